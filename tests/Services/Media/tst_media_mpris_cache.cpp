#include "Services/Media/Linux/MprisPlayerCache.h"

#include <QDBusObjectPath>
#include <QTest>

// The player cache moves a playing track's position on by the time passed and the rate, as
// MPRIS clients do, since players do not signal their position.
namespace {

const QString kName = QStringLiteral("org.mpris.MediaPlayer2.test");

QVariantMap metadata(const QString &trackId, double lengthSeconds)
{
    return {{QStringLiteral("xesam:title"), QStringLiteral("T ") + trackId},
            {QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackId))},
            {QStringLiteral("mpris:length"), qlonglong(lengthSeconds * 1e6)}};
}

} // namespace

class TestMprisCache : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void positionIsExtrapolated()
    {
        qint64 now = 1000;
        MprisPlayerCache cache([&] { return now; });
        cache.setProperties(kName, {{QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")},
                                    {QStringLiteral("Position"), qlonglong(10'000'000)},
                                    {QStringLiteral("Metadata"), metadata(QStringLiteral("/t/1"), 100)}});
        const auto position = [&] { return cache.player(kName)->state.positionSeconds.value_or(-1); };
        QCOMPARE(position(), 10.0);
        now += 2500;
        QCOMPARE(position(), 12.5);

        // Twice the speed from here on.
        cache.applyChanges(kName, {{QStringLiteral("Rate"), 2.0}}, {});
        now += 1000;
        QCOMPARE(position(), 14.5);

        // Paused: the position stays where it was.
        cache.applyChanges(kName, {{QStringLiteral("PlaybackStatus"), QStringLiteral("Paused")}}, {});
        now += 5000;
        QCOMPARE(position(), 14.5);

        // A jump, then playing again at a rate that means nothing (normal speed).
        cache.setPosition(kName, 90.0);
        cache.applyChanges(kName, {{QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")},
                                   {QStringLiteral("Rate"), -3.0}}, {});
        now += 4000;
        QCOMPARE(position(), 94.0);
        now += 60'000;
        QCOMPARE(position(), 100.0);  // never past the end

        // A new track starts at its beginning until the player says otherwise; the same track
        // with new metadata keeps its place.
        cache.applyChanges(kName, {{QStringLiteral("Metadata"), metadata(QStringLiteral("/t/2"), 300)}}, {});
        QCOMPARE(position(), 0.0);
        now += 3000;
        cache.applyChanges(kName, {{QStringLiteral("Metadata"), metadata(QStringLiteral("/t/2"), 301)}}, {});
        QCOMPARE(position(), 3.0);
    }

    // Properties asked again tell whether a read would see something new; the position they
    // bring is taken only with such a change, since some players answer 0 whatever plays.
    void propertiesAskedAgainTellWhetherTheyChanged()
    {
        qint64 now = 0;
        MprisPlayerCache cache([&] { return now; });
        QVariantMap properties{{QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")},
                               {QStringLiteral("Position"), qlonglong(10'000'000)},
                               {QStringLiteral("Metadata"), metadata(QStringLiteral("/t/1"), 100)}};
        QVERIFY(cache.refreshProperties(kName, properties));  // new to the cache
        const auto position = [&] { return cache.player(kName)->state.positionSeconds.value_or(-1); };
        QCOMPARE(position(), 10.0);

        now += 2000;
        properties.insert(QStringLiteral("Position"), qlonglong(0));
        QVERIFY(!cache.refreshProperties(kName, properties));
        QCOMPARE(position(), 12.0);  // moved on, not the answer's

        properties.insert(QStringLiteral("PlaybackStatus"), QStringLiteral("Paused"));
        properties.insert(QStringLiteral("Position"), qlonglong(11'500'000));
        QVERIFY(cache.refreshProperties(kName, properties));
        QCOMPARE(position(), 11.5);  // where the player says it stopped
        properties.insert(QStringLiteral("Metadata"), metadata(QStringLiteral("/t/2"), 100));
        properties.remove(QStringLiteral("Position"));
        QVERIFY(cache.refreshProperties(kName, properties));
        QCOMPARE(cache.player(kName)->state.title, QStringLiteral("T /t/2"));
        QCOMPARE(position(), 0.0);  // a new track, no position given: its beginning
        QVERIFY(!cache.refreshProperties(kName, properties));

        // Only what a reading uses is kept: values it does not use change nothing, however
        // large, and texts are kept as a reading cuts them.
        QVariantMap withExtras = properties;
        QVariantMap extraMetadata = metadata(QStringLiteral("/t/2"), 100);
        extraMetadata.insert(QStringLiteral("xesam:comment"), QStringList{QString(100'000, u'c')});
        extraMetadata.insert(QStringLiteral("xesam:lyrics"), QString(100'000, u'l'));
        withExtras.insert(QStringLiteral("Metadata"), extraMetadata);
        withExtras.insert(QStringLiteral("Shuffle"), true);
        QVERIFY(!cache.refreshProperties(kName, withExtras));
        extraMetadata.insert(QStringLiteral("xesam:title"), QString(3 * MprisPlayerState::kMaxTextLength, u't'));
        withExtras.insert(QStringLiteral("Metadata"), extraMetadata);
        QVERIFY(cache.refreshProperties(kName, withExtras));
        extraMetadata.insert(QStringLiteral("xesam:title"), QString(2 * MprisPlayerState::kMaxTextLength, u't'));
        withExtras.insert(QStringLiteral("Metadata"), extraMetadata);
        QVERIFY(!cache.refreshProperties(kName, withExtras));  // the same as a reading shows it
        QCOMPARE(cache.player(kName)->state.title.size(), MprisPlayerState::kMaxTextLength);
    }

    void unknownPositionStaysUnknownAndPlayersAreBounded()
    {
        MprisPlayerCache cache([] { return qint64(0); });
        cache.setProperties(kName, {{QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")}});
        QVERIFY(!cache.player(kName)->state.positionSeconds);
        cache.setPosition(kName, std::numeric_limits<double>::infinity());
        QVERIFY(!cache.player(kName)->state.positionSeconds);

        for (int i = 0; i < 2 * MprisPlayerCache::kMaxPlayers; ++i)
            cache.setProperties(kName + QString::number(i), {});
        QCOMPARE(cache.size(), MprisPlayerCache::kMaxPlayers);
        cache.remove(kName);
        QVERIFY(!cache.contains(kName));
    }
};

QTEST_GUILESS_MAIN(TestMprisCache)
#include "tst_media_mpris_cache.moc"
