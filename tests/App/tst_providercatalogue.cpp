#include "App/ProviderCatalogue.h"
#include "Onboarding/FeatureGate.h"

#include <QTest>

class TestProviderCatalogue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A provider registered or activated under a name must answer to that very name, or the
    // engine could never find it again to stop it.
    void everyNameBuildsAProviderOfThatName()
    {
        const QStringList names = ProviderCatalogue::alwaysPresent() + FeatureGate::allProviderNames();
        QCOMPARE(names.size(), 10);
        for (const QString &name : names) {
            const auto provider = ProviderCatalogue::make(name);
            QVERIFY2(provider, qPrintable(name));
            QCOMPARE(provider->name(), name);
        }
        QVERIFY(!ProviderCatalogue::make(QStringLiteral("Downloads")));
        QVERIFY(!ProviderCatalogue::make(QString()));
    }
};

QTEST_MAIN(TestProviderCatalogue)
#include "tst_providercatalogue.moc"
