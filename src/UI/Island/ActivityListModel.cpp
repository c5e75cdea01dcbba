#include "UI/Island/ActivityListModel.h"

#include "Core/VariantValues.h"

#include <algorithm>

ActivityListModel::ActivityListModel(QObject *parent) : QAbstractListModel(parent) {}

int ActivityListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ActivityListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Activity &a = m_rows.at(index.row());
    switch (role) {
    case IdRole:
        return a.id;
    case KindRole:
        return a.kindName();
    case CaseRole:
        return a.caseName();
    case PayloadRole:
        return a.payloadValue();
    case ActivityRole:
        return QVariant::fromValue(a);
    default:
        return {};
    }
}

QHash<int, QByteArray> ActivityListModel::roleNames() const
{
    return {{IdRole, "id"}, {KindRole, "kind"}, {CaseRole, "case"}, {PayloadRole, "payload"},
            {ActivityRole, "activity"}};
}

QVariant ActivityListModel::get(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    return QVariant::fromValue(m_rows.at(row));
}

void ActivityListModel::setActivities(const QList<Activity> &next)
{
    const qsizetype before = m_rows.size();
    const auto inNext = [&next](const QString &id) {
        return std::any_of(next.cbegin(), next.cend(), [&id](const Activity &a) { return a.id == id; });
    };
    // Ended activities leave first, from the back so the rows ahead keep their places.
    for (qsizetype row = m_rows.size() - 1; row >= 0; --row) {
        if (inNext(m_rows.at(row).id))
            continue;
        beginRemoveRows(QModelIndex(), int(row), int(row));
        m_rows.removeAt(row);
        endRemoveRows();
    }
    // Every row before `row` now holds next's activity of the same place.
    for (qsizetype row = 0; row < next.size(); ++row) {
        const Activity &wanted = next.at(row);
        if (row < m_rows.size() && m_rows.at(row).id == wanted.id) {
            replaceRow(row, wanted);
            continue;
        }
        qsizetype from = -1;
        for (qsizetype j = row + 1; j < m_rows.size(); ++j) {
            if (m_rows.at(j).id == wanted.id) {
                from = j;
                break;
            }
        }
        if (from < 0) {
            beginInsertRows(QModelIndex(), int(row), int(row));
            m_rows.insert(row, wanted);
            endInsertRows();
            continue;
        }
        beginMoveRows(QModelIndex(), int(from), int(from), QModelIndex(), int(row));
        m_rows.move(from, row);
        endMoveRows();
        replaceRow(row, wanted);
    }
    // Only rows that repeat an id of next can be left over.
    if (m_rows.size() > next.size()) {
        beginRemoveRows(QModelIndex(), int(next.size()), int(m_rows.size() - 1));
        m_rows.resize(next.size());
        endRemoveRows();
    }
    if (m_rows.size() != before)
        Q_EMIT countChanged();
}

void ActivityListModel::replaceRow(qsizetype row, const Activity &value)
{
    // The records' own equality is loose (a playing track's elapsed time is not part of it);
    // a view must see every change of what it shows.
    if (VariantValues::sameValue(QVariant::fromValue(m_rows.at(row)), QVariant::fromValue(value)))
        return;
    m_rows[row] = value;
    const QModelIndex at = index(int(row));
    Q_EMIT dataChanged(at, at);
}
