/*
 * A hash-backed settings store that counts every setValue and remove as a write, even when nothing
 * changes.
 */
#pragma once

#include "Platform/DefaultsBackend.h"

#include <QHash>

class InMemoryDefaultsBackend final : public DefaultsBackend {
public:
    /* A missing key gives an invalid QVariant. */
    QVariant value(const QString &key) const override { return m_values.value(key); }
    void setValue(const QString &key, const QVariant &value) override { m_values.insert(key, value); ++writes; }
    void remove(const QString &key) override { m_values.remove(key); ++writes; }

    QHash<QString, QVariant> m_values;
    int writes = 0;
};
