#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// Finds the web links in free text (an invite's location or notes), in order of appearance.
// A link with a scheme is taken as written; a bare host ("zoom.us/j/123") gets "http://" in
// front, as link detectors do. Mail addresses are passed over whole, so "bob@teams.microsoft.com"
// yields nothing, not a link to the host after the "@".
class LinkDetector {
public:
    struct Link {
        QString text;  // the link as written (case kept), with the scheme added to a bare host
        QUrl url;
    };

    static QList<Link> links(const QString &text);
};
