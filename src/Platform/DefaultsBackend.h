#pragma once

#include <QString>
#include <QVariant>

// Key-value storage for persisted settings (the user defaults).
class DefaultsBackend {
public:
    virtual ~DefaultsBackend() = default;
    // The stored value, or an invalid QVariant when the key holds nothing.
    virtual QVariant value(const QString &key) const = 0;
    virtual void setValue(const QString &key, const QVariant &value) = 0;
    virtual void remove(const QString &key) = 0;
};
