#pragma once

#include "Services/Clipboard/ClipboardEntry.h"

#include <QAbstractListModel>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The cards of the browser's current page as a list model keyed by entry id: a new page is
// applied as removals, moves and insertions, so a card whose entry stays on the page keeps its
// state (hover, badge, colour notation) and does not enter again, while the cards of new
// entries are made afresh. `entries` takes ClipboardEntry values; anything else is skipped,
// and so is a second entry of an id already on the page.
class ClipboardPageModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList entries READ entries WRITE setEntries NOTIFY entriesChanged)
    Q_PROPERTY(int count READ count NOTIFY entriesChanged)

public:
    enum Role { EntryRole = Qt::UserRole + 1, EntryIdRole };

    explicit ClipboardPageModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    QVariantList entries() const;
    void setEntries(const QVariantList &entries);
    void setEntries(const QList<ClipboardEntry> &entries);
    int count() const { return int(m_entries.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void entriesChanged();

private:
    qsizetype rowOf(const QUuid &id, qsizetype from) const;

    QList<ClipboardEntry> m_entries;
};
