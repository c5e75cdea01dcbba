#include "Services/Media/Linux/MprisPlayerCache.h"

#include <QDBusObjectPath>
#include <QtTest>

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

    // Properties asked again tell what a read would see differently: nothing when only the
    // position moved as expected, the position when it jumped, the state for anything else.
    void propertiesAskedAgainTellWhatChanged()
    {
        qint64 now = 0;
        MprisPlayerCache cache([&] { return now; });
        using Change = MprisPlayerCache::Change;
        QVariantMap properties{{QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")},
                               {QStringLiteral("Position"), qlonglong(10'000'000)},
                               {QStringLiteral("Metadata"), metadata(QStringLiteral("/t/1"), 100)}};
        QCOMPARE(cache.refreshProperties(kName, properties), Change::state);  // new to the cache
        const auto position = [&] { return cache.player(kName)->state.positionSeconds.value_or(-1); };

        now += 2000;
        properties.insert(QStringLiteral("Position"), qlonglong(11'200'000));  // the player's clock lags
        QCOMPARE(cache.refreshProperties(kName, properties), Change::none);
        QCOMPARE(position(), 11.2);  // the player's word
        properties.insert(QStringLiteral("Position"), qlonglong(50'000'000));
        QCOMPARE(cache.refreshProperties(kName, properties), Change::position);
        QCOMPARE(position(), 50.0);

        properties.insert(QStringLiteral("Metadata"), metadata(QStringLiteral("/t/2"), 100));
        QCOMPARE(cache.refreshProperties(kName, properties), Change::state);
        QCOMPARE(cache.player(kName)->state.title, QStringLiteral("T /t/2"));
        properties.insert(QStringLiteral("PlaybackStatus"), QStringLiteral("Paused"));
        properties.remove(QStringLiteral("Position"));
        QCOMPARE(cache.refreshProperties(kName, properties), Change::state);
        QCOMPARE(position(), 50.0);  // no position given: the one kept stays
        QCOMPARE(cache.refreshProperties(kName, properties), Change::none);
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
