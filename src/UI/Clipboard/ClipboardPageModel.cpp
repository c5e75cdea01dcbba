/*
 * Keeps the browser page's entries as list rows keyed by id, and turns each new page into the
 * fewest row signals. setEntries drops repeated ids from the wanted list, removes rows whose id
 * left, then walks the wanted order position by position, keeping, moving up or inserting a row
 * and replacing its value when it differs. rowOf finds where a wanted id sits below the position
 * being filled. QML reads each row through the entry and entryId roles.
 */
#include "UI/Clipboard/ClipboardPageModel.h"

#include "UI/Clipboard/ClipboardBrowserRules.h"

#include <QSet>

QVariantList ClipboardPageModel::entries() const
{
    return ClipboardBrowserRules::toList(m_entries);
}

void ClipboardPageModel::setEntries(const QVariantList &entries)
{
    // The QML list is turned into typed entries by ClipboardBrowserRules::entriesOf and then goes
    // through the same diff as a typed list.
    setEntries(ClipboardBrowserRules::entriesOf(QVariant(entries)));
}

void ClipboardPageModel::setEntries(const QList<ClipboardEntry> &wanted)
{
    // One row per id: a duplicate would make the rows ambiguous.
    QList<ClipboardEntry> target;
    QSet<QUuid> ids;
    for (const ClipboardEntry &entry : wanted) {
        if (!ids.contains(entry.id)) {
            ids.insert(entry.id);
            target.append(entry);
        }
    }
    bool changed = false;
    // Rows whose entry left the page go first, from the end.
    for (qsizetype row = m_entries.size() - 1; row >= 0; --row) {
        // Walking from the end keeps the row numbers still to be visited valid while rows are
        // removed.
        if (!ids.contains(m_entries.at(row).id)) {
            beginRemoveRows({}, int(row), int(row));
            m_entries.removeAt(row);
            endRemoveRows();
            changed = true;
        }
    }
    // Then every position in turn: a row that is further down moves up, a new entry is inserted.
    for (qsizetype i = 0; i < target.size(); ++i) {
        // Rows above i already match the target, so a row whose id matches here is kept and only
        // its value is refreshed.
        if (i < m_entries.size() && m_entries.at(i).id == target.at(i).id) {
            if (!(m_entries.at(i) == target.at(i))) {
                m_entries[i] = target.at(i);
                Q_EMIT dataChanged(index(int(i)), index(int(i)));
                changed = true;
            }
            continue;
        }
        // The search starts at i + 1, so every move goes upwards, where i is the right destination
        // for beginMoveRows. For example, rows A, C against target C, A, D: C moves from 1 to 0, A
        // then matches, and D is inserted at 2.
        const qsizetype from = rowOf(target.at(i).id, i + 1);
        if (from >= 0) {
            beginMoveRows({}, int(from), int(from), {}, int(i));
            m_entries.move(from, i);
            endMoveRows();
            if (!(m_entries.at(i) == target.at(i))) {
                m_entries[i] = target.at(i);
                Q_EMIT dataChanged(index(int(i)), index(int(i)));
            }
        } else {
            beginInsertRows({}, int(i), int(i));
            m_entries.insert(i, target.at(i));
            endInsertRows();
        }
        changed = true;
    }
    // Only when some row was removed, moved, inserted or replaced.
    if (changed)
        Q_EMIT entriesChanged();
}

qsizetype ClipboardPageModel::rowOf(const QUuid &id, qsizetype from) const
{
    for (qsizetype row = from; row < m_entries.size(); ++row) {
        if (m_entries.at(row).id == id)
            return row;
    }
    return -1;
}

int ClipboardPageModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant ClipboardPageModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ClipboardEntry &entry = m_entries.at(index.row());
    switch (role) {
    case EntryRole: return QVariant::fromValue(entry);
    case EntryIdRole: return entry.idText();
    default: return {};
    }
}

QHash<int, QByteArray> ClipboardPageModel::roleNames() const
{
    return {{EntryRole, "entry"}, {EntryIdRole, "entryId"}};
}
