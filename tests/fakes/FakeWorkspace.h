/*
 * Keeps every open and reveal call, in call order, for tests to check.
 */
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
    bool openFile(const QUrl &file) override
    {
        openedFiles.append(file);
        // Opening fails for non-local URLs, though they are still recorded.
        return file.isLocalFile();
    }
    void revealFiles(const QList<QUrl> &files) override { revealed.append(files); }

    QList<QUrl> opened;
    QList<QUrl> openedFiles;
    QList<QList<QUrl>> revealed;
};
