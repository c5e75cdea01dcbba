#include "Services/Calendar/LinkDetector.h"
#include "Services/Calendar/MeetingLinks.h"

#include <QTest>

class TestMeetingLinks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void joinLink_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("link");      // empty: none
        QTest::addColumn<QString>("provider");  // empty: none

        const QString none;
        QTest::newRow("teams in the location wins over zoom in the notes")
            << none << "https://teams.microsoft.com/l/meetup-join/19%3A1" << "https://zoom.us/j/42"
            << "https://teams.microsoft.com/l/meetup-join/19%3A1" << "Teams";
        QTest::newRow("consumer teams") << none << none << "Join: https://teams.live.com/meet/9"
                                        << "https://teams.live.com/meet/9" << "Teams";
        QTest::newRow("plain link first, then zoom")
            << none << none << "Agenda https://example.com/doc, then https://acme.zoom.us/j/123?pwd=x."
            << "https://acme.zoom.us/j/123?pwd=x" << "Zoom";
        QTest::newRow("zoom personal room") << none << "https://zoom.us/my/alice" << none
                                            << "https://zoom.us/my/alice" << "Zoom";
        QTest::newRow("zoom without a join path") << none << none << "https://zoom.us/download"
                                                  << none << none;
        QTest::newRow("meet as a bare host") << none << none << "Call at meet.google.com/abc-defg-hij"
                                             << "http://meet.google.com/abc-defg-hij" << "Meet";
        QTest::newRow("webex company subdomain") << none << none << "(https://acme.webex.com/acme/j.php?MTID=m1)"
                                                 << "https://acme.webex.com/acme/j.php?MTID=m1" << "Webex";
        QTest::newRow("facetime") << "https://facetime.apple.com/join#v=1&p=AbC" << none << none
                                  << "https://facetime.apple.com/join#v=1&p=AbC" << "FaceTime";
        QTest::newRow("capital host is not recognised")
            << none << none << "https://ZOOM.US/j/123" << none << none;
        QTest::newRow("capital host in the URL field falls back without a name")
            << "https://ZOOM.US/j/123" << none << none << "https://zoom.us/j/123" << none;
        QTest::newRow("web page in the URL field") << "https://intranet.example/standup" << "Room 4"
                                                   << "Bring notes" << "https://intranet.example/standup"
                                                   << none;
        QTest::newRow("other scheme in the URL field") << "ftp://files.example/x" << none << none
                                                       << none << none;
        QTest::newRow("mail addresses are never meeting links")
            << none << "bob@teams.microsoft.com" << "Questions: mailto:help@zoom.us/j or carol.x@meet.google.com"
            << none << none;
        QTest::newRow("html notes") << none << none
                                    << R"(<a href="https://meet.google.com/xyz">Join</a>)"
                                    << "https://meet.google.com/xyz" << "Meet";
        QTest::newRow("nothing at all") << none << none << none << none << none;
        // Only the link's host names the service: not its query, its user part or a host that
        // merely begins or ends like the service's.
        QTest::newRow("service only in the query") << none << none
                                                   << "https://evil.example/login?next=zoom.us/j/123" << none << none;
        QTest::newRow("service only in the query of the URL field joins without a name")
            << "https://evil.example/login?next=zoom.us/j/123" << none << none
            << "https://evil.example/login?next=zoom.us/j/123" << none;
        QTest::newRow("service as the user part") << none << none << "https://zoom.us@evil.example/j/1" << none << none;
        QTest::newRow("service as a subdomain of another host")
            << none << "https://zoom.us.evil.example/j/1 https://meet.google.com.evil.example/x" << none << none << none;
        QTest::newRow("host ending in the service's letters") << none << none << "https://notzoom.us/j/1 https://evilwebex.com/m"
                                                              << none << none;
        QTest::newRow("service in the path") << none << none << "https://evil.example/teams.microsoft.com/l/1"
                                             << none << none;
        QTest::newRow("service with a port") << none << none << "https://acme.zoom.us:443/j/1"
                                             << "https://acme.zoom.us:443/j/1" << "Zoom";
        // A link whose host as written is not the host it opens (a user part hidden behind a
        // backslash, which ends the host to the eye but not to the parser) joins nothing.
        QTest::newRow("teams before a backslash") << none << none
                                                  << "Join: https://teams.microsoft.com\\@evil.example/meet"
                                                  << none << none;
        QTest::newRow("meet before a backslash") << none << "https://meet.google.com\\@evil.example/abc-defg-hij"
                                                 << none << none << none;
        QTest::newRow("facetime before a backslash") << none << none
                                                     << "https://facetime.apple.com\\@evil.example/join#v=1"
                                                     << none << none;
        QTest::newRow("port before a backslash") << none << none
                                                 << "https://teams.microsoft.com:443\\@evil.example/meet"
                                                 << none << none;
        QTest::newRow("in the URL field it does not even join without a name")
            << "https://teams.microsoft.com\\@evil.example/meet" << none << none << none << none;
        QTest::newRow("a user part in the URL field") << "https://intranet.example@evil.example/standup"
                                                      << none << none << none << none;
        QTest::newRow("the true link after a spoofed one")
            << none << none << "https://meet.google.com\\@evil.example/x or https://meet.google.com/abc"
            << "https://meet.google.com/abc" << "Meet";
    }

    void joinLink()
    {
        QFETCH(QString, url);
        QFETCH(QString, location);
        QFETCH(QString, notes);
        QFETCH(QString, link);
        QFETCH(QString, provider);

        CalendarStoreEvent event;
        event.url = url;
        event.location = location;
        event.notes = notes;
        const MeetingLinks::JoinLink found = MeetingLinks::joinLink(event);
        QCOMPARE(found.url.has_value(), !link.isEmpty());
        if (found.url)
            QCOMPARE(found.url->toString(), link);
        QCOMPARE(found.provider.value_or(QString()), provider);
    }

    void patternsAreSevenLowerCaseRows()
    {
        const auto &patterns = MeetingLinks::joinLinkPatterns();
        QCOMPARE(patterns.size(), 7);
        for (const auto &p : patterns)
            QCOMPARE(p.host, p.host.toLower());
    }

    void detectorKeepsOrderAndCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("links");
        QTest::newRow("order of appearance")
            << "b.example/x then HTTPS://A.Example/Y and https://c.example."
            << QStringList{"http://b.example/x", "HTTPS://A.Example/Y", "https://c.example"};
        QTest::newRow("bracketed link") << "(see https://wiki.example/a_(b))"
                                        << QStringList{"https://wiki.example/a_(b)"};
        QTest::newRow("mail address skipped whole") << "first.last@corp.example.com, www.corp.example"
                                                    << QStringList{"http://www.corp.example"};
        QTest::newRow("no links") << "Room 4.12, floor 3 e.g. near the lift" << QStringList{};
    }

    void detectorKeepsOrderAndCase()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, links);
        QStringList written;
        for (const auto &link : LinkDetector::links(text))
            written.append(link.text);
        QCOMPARE(written, links);
    }
};

QTEST_GUILESS_MAIN(TestMeetingLinks)
#include "tst_meetinglinks.moc"
