/*
 * Mirrors the devices list as rows keyed by device id, capped at DeviceViewRules::kExpandedRows,
 * and applies each new list as removals, moves, insertions and in-place updates. Ids come from
 * DeviceViewRules::deviceOf, while rows hold the original variants.
 */
#include "UI/Devices/DeviceRowsModel.h"

#include "UI/Devices/DeviceViewRules.h"

#include <QSet>

DeviceRowsModel::DeviceRowsModel(QObject *parent) : QAbstractListModel(parent) {}

QString DeviceRowsModel::idOf(const QVariant &device)
{
    return DeviceViewRules::deviceOf(device).id;
}

void DeviceRowsModel::setDevices(const QVariantList &devices)
{
    QVariantList next;
    QSet<QString> ids;
    // The cap applies before repeated ids are dropped, so a repeated id within the first rows
    // leaves fewer rows than the cap.
    for (const QVariant &d : devices.mid(0, DeviceViewRules::kExpandedRows)) {
        // Ids name rows; a repeated id would make two rows one.
        if (!ids.contains(idOf(d))) {
            ids.insert(idOf(d));
            next.append(d);
        }
    }

    for (int i = static_cast<int>(m_rows.size()) - 1; i >= 0; --i) {
        if (!ids.contains(idOf(m_rows.at(i)))) {
            beginRemoveRows({}, i, i);
            m_rows.removeAt(i);
            endRemoveRows();
        }
    }
    for (int i = 0; i < next.size(); ++i) {
        const QString id = idOf(next.at(i));
        int at = -1;
        // Rows above i already match next, so the search starts at i, and a found row is always at
        // or below it.
        for (int j = i; j < m_rows.size(); ++j) {
            if (idOf(m_rows.at(j)) == id) {
                at = j;
                break;
            }
        }
        if (at < 0) {
            beginInsertRows({}, i, i);
            m_rows.insert(i, next.at(i));
            endInsertRows();
            continue;
        }
        if (at != i) {
            beginMoveRows({}, at, at, {}, i);
            m_rows.move(at, i);
            endMoveRows();
        }
        // A row whose variant differs from the new one is replaced and reported as changed.
        if (m_rows.at(i) != next.at(i)) {
            m_rows[i] = next.at(i);
            Q_EMIT dataChanged(index(i), index(i));
        }
    }
    // Emitted on every call, even when no row changed.
    Q_EMIT devicesChanged();
}

int DeviceRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant DeviceRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == DeviceRole)
        return m_rows.at(index.row());
    if (role == DeviceIdRole)
        return idOf(m_rows.at(index.row()));
    return {};
}

QHash<int, QByteArray> DeviceRowsModel::roleNames() const
{
    return {{DeviceRole, "device"}, {DeviceIdRole, "deviceId"}};
}
