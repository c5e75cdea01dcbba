#pragma once

#include "Platform/Workspace.h"

// QDesktopServices for addresses; org.freedesktop.FileManager1.ShowItems over the session bus
// for files, falling back to opening the first file's folder where no file manager answers.
class DesktopWorkspace final : public Workspace {
public:
    bool openURL(const QUrl &url) override;
    bool openFile(const QUrl &file) override;
    void revealFiles(const QList<QUrl> &files) override;

    static bool isOpenable(const QUrl &url);
};
