#pragma once

#include <QAbstractListModel>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The rows of the expanded device list: the first five devices, each identified by its id.
// A new list updates rows in place, so a device that stays keeps its row (and does not
// replay its entrance); only devices that arrive get new rows.
class DeviceRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList devices READ devices WRITE setDevices NOTIFY devicesChanged)

public:
    enum Role { DeviceRole = Qt::UserRole + 1, DeviceIdRole };

    explicit DeviceRowsModel(QObject *parent = nullptr);

    QVariantList devices() const { return m_rows; }
    void setDevices(const QVariantList &devices);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void devicesChanged();

private:
    static QString idOf(const QVariant &device);

    QVariantList m_rows;
};
