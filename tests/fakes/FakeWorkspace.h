#pragma once

#include "Platform/Workspace.h"

// Records what would have been handed to the desktop.
class FakeWorkspace final : public Workspace {
public:
    bool openURL(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }
    void revealFiles(const QList<QUrl> &files) override { revealed.append(files); }

    QList<QUrl> opened;
    QList<QList<QUrl>> revealed;
};
