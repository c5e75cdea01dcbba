#pragma once

#include "Settings/SettingsPageModel.h"
#include "Settings/SettingsStore.h"

#include <QSignalSpy>
#include <QTest>

namespace SettingsPageChecks {

// Writes a page property as its control does and checks that exactly one store write of that
// key happened (so the store's reaction runs), that the page reads the value back and that it
// announced the change. Check QTest::currentTestFailed() after the call.
inline void writesThrough(SettingsPageModel &page, SettingsStore &settings, const char *property,
                          const QString &key, const QVariant &written)
{
    QVERIFY2(settings.value(key) != written, "the written value must differ from the stored one");
    QSignalSpy writes(&settings, &SettingsStore::valueWritten);
    QSignalSpy changed(&page, &SettingsPageModel::changed);
    QVERIFY(page.setProperty(property, written));
    QCOMPARE(settings.value(key), written);
    QCOMPARE(page.property(property), written);
    QCOMPARE(writes.count(), 1);
    QCOMPARE(writes.first().first().toString(), key);
    QVERIFY(changed.count() >= 1);
}

} // namespace SettingsPageChecks
