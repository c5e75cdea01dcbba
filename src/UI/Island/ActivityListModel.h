#pragma once

#include "Activities/Activity.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The live activities as QML reads them: one row per Activity value, in the order it is given
// (the carousel's). Bringing the rows to a new list touches only what changed: an activity
// whose value changed announces its own row, a new one is inserted, a gone one removed, one
// that moved (a restart) is moved; the other rows and their delegates stay as they are.
class ActivityListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        KindRole,
        CaseRole,
        PayloadRole,
        ActivityRole,
    };

    explicit ActivityListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    const QList<Activity> &rows() const { return m_rows; }
    // The Activity value of a row; undefined outside the rows.
    Q_INVOKABLE QVariant get(int row) const;

    // Ids are unique in `next`, as in the engine's list.
    void setActivities(const QList<Activity> &next);

Q_SIGNALS:
    void countChanged();

private:
    void replaceRow(qsizetype row, const Activity &value);

    QList<Activity> m_rows;
};
