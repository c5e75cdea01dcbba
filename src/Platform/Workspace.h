#pragma once

#include <QList>
#include <QUrl>

// Handing things to the desktop: addresses to their default application, files to the file
// manager. Main thread only; neither call waits for the desktop's answer.
class Workspace {
public:
    virtual ~Workspace() = default;
    // Opens http, https and mailto addresses; any other scheme is refused (false).
    virtual bool openURL(const QUrl &url) = 0;
    // Opens a local file in the desktop's default application for it; anything but a local
    // file is refused (false).
    virtual bool openFile(const QUrl &file) = 0;
    // Shows the files, selected, in the file manager.
    virtual void revealFiles(const QList<QUrl> &files) = 0;
};
