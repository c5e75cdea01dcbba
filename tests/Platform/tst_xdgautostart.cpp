/*
 * Checks the autostart entry that XdgAutostartLoginItem writes into a given folder. Registering
 * creates a desktop entry with a quoted Exec line, and unregistering removes it. A bad path or an
 * unusable folder makes setRegistered return false with a message.
 */
#include "Platform/Linux/XdgAutostartLoginItem.h"

#include <QTemporaryDir>
#include <QTest>

class TestXdgAutostart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registerAndUnregister()
    {
        QTemporaryDir dir;
        // The space in the program path must stay inside one quoted Exec argument, as the check
        // below shows.
        XdgAutostartLoginItem item(dir.filePath(QStringLiteral("autostart")),
                                   QStringLiteral("/opt/My Apps/vorel"));
        QString error;
        QVERIFY(item.setRegistered(true, &error));
        QFile f(item.entryPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
        QVERIFY(text.contains(QStringLiteral("Exec=\"/opt/My Apps/vorel\"\n")));
        f.close();
        QVERIFY(item.setRegistered(false, &error));
        QVERIFY(!QFile::exists(item.entryPath()));
        QVERIFY(item.setRegistered(false, &error));  // already gone is fine
    }

    void execQuoting_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << "/usr/bin/vorel" << "\"/usr/bin/vorel\"";
        // After C unescaping, a dollar sign and a double quote are each preceded by two
        // backslashes, a backslash becomes four and a percent sign is doubled; for example,
        // /a$HOME/v becomes "/a\\$HOME/v".
        QTest::newRow("dollar") << "/a$HOME/v" << "\"/a\\\\$HOME/v\"";
        QTest::newRow("quote") << "/a\"b" << "\"/a\\\\\"b\"";
        QTest::newRow("percent") << "/100%/v" << "\"/100%%/v\"";
        QTest::newRow("backslash") << "/a\\b" << "\"/a\\\\\\\\b\"";
    }

    void execQuoting()
    {
        QFETCH(QString, path);
        QFETCH(QString, quoted);
        QCOMPARE(XdgAutostartLoginItem::quoteExecArgument(path), quoted);
    }

    void failureIsReported()
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("autostart")));
        // With a file in place of the folder, the entry cannot be written, so setRegistered must
        // return false.
        QVERIFY(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
        blocker.close();
        XdgAutostartLoginItem item(blocker.fileName(), QStringLiteral("/usr/bin/vorel"));
        QString error;
        QVERIFY(!item.setRegistered(true, &error));
        QVERIFY(!error.isEmpty());
    }

    void lineBreaksInPathAreRefused()
    {
        QTemporaryDir dir;
        // The entry format is line-based, so a newline would start a new key. The whole
        // registration is refused and no file is written.
        XdgAutostartLoginItem item(dir.path(), QStringLiteral("/tmp/x\nHidden=true"));
        QString error;
        QVERIFY(!item.setRegistered(true, &error));
        QVERIFY(!QFile::exists(item.entryPath()));
    }
};

QTEST_GUILESS_MAIN(TestXdgAutostart)
#include "tst_xdgautostart.moc"
