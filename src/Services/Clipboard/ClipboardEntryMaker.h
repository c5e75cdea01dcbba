#pragma once

#include "Services/Clipboard/ClipboardEntry.h"

class FileIcons;
class Pasteboard;

// Turns what is on the pasteboard into a history entry: files first, then a picture, then
// text.
class ClipboardEntryMaker {
public:
    ClipboardEntryMaker(FileIcons &icons, QString homePath);

    std::optional<ClipboardEntry> makeEntry(const Pasteboard &pasteboard, const QStringList &types,
                                            const QDateTime &now) const;
    // Called with at least one file URL.
    ClipboardEntry fileEntry(const QList<QUrl> &urls, const QDateTime &now) const;
    static ClipboardEntry imageEntry(const QImage &image, std::optional<QByteArray> data,
                                     const QDateTime &now);

    // The path with the home folder shown as "~", only where the home folder leads it.
    QString abbreviatedPath(const QString &path) const;

private:
    FileIcons &m_icons;
    QString m_home;
};
