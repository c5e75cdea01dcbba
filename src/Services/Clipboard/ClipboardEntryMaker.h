#pragma once

#include "Services/Clipboard/ClipboardDetector.h"
#include "Services/Clipboard/ClipboardEntry.h"

class FileIcons;
class Pasteboard;

// Turns what is on the pasteboard into a history entry: files first, then a picture, then
// text. A text entry is made in two steps, so that a long text can be classified elsewhere
// than where it was read.
class ClipboardEntryMaker {
public:
    ClipboardEntryMaker(FileIcons &icons, QString homePath);

    // The files or the picture of the copy; none when it holds neither (or no picture decodes):
    // its text is what is left to look at.
    std::optional<ClipboardEntry> fileOrImageEntry(const Pasteboard &pasteboard, const QStringList &types,
                                                   const QDateTime &now) const;
    // The copied text without white space at either end; none when nothing is left, or when
    // more than maxUnits code units are (a text the history would not keep is not looked at).
    static std::optional<QString> copiedText(const Pasteboard &pasteboard, qsizetype maxUnits);
    // The entry of a copied text, from what the classifier made of it.
    static ClipboardEntry textEntry(const QString &text, const ClipboardDetector::Result &result,
                                    const QDateTime &now);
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
