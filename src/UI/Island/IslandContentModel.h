#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class IslandEngineModel;
class IslandViewModel;

// The island content's choices for the QML layer: the view of the state (or the toast), the
// two identities that replace the content when they change, the slide of a carousel change
// and the content's top inset. Announces a value only when it really changed.
class IslandContentModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *viewModel READ viewModel WRITE setViewModel NOTIFY inputsChanged)
    Q_PROPERTY(QObject *engineModel READ engineModel WRITE setEngineModel NOTIFY inputsChanged)
    // Whether the frame shows the expanded header band.
    Q_PROPERTY(bool hasHeader READ hasHeader WRITE setHasHeader NOTIFY inputsChanged)

    // The state identity: the state's case name.
    Q_PROPERTY(QString stateKey READ stateKey NOTIFY contentChanged)
    // "toast", "hidden", "compact", "medium", "expanded" or "hud".
    Q_PROPERTY(QString viewKind READ viewKind NOTIFY contentChanged)
    Q_PROPERTY(bool showsToast READ showsToast NOTIFY contentChanged)
    // The identity under the state: "toast" or "activity:<the focused id, or none>".
    Q_PROPERTY(QString contentKey READ contentKey NOTIFY contentChanged)
    Q_PROPERTY(double topInset READ topInset NOTIFY contentChanged)
    // What the content's views read, taken together so that an identity and the data that
    // comes with it always change at once: { key (contentKey), kind (viewKind), activity (the
    // focused Activity, or null), toast (IslandEngineModel.firstToast), notch (the notch
    // geometry map), swipe (whether the change is a carousel change), slideEdge }.
    Q_PROPERTY(QVariantMap inner READ inner NOTIFY contentChanged)

public:
    explicit IslandContentModel(QObject *parent = nullptr);

    QObject *viewModel() const;
    void setViewModel(QObject *viewModel);
    QObject *engineModel() const;
    void setEngineModel(QObject *engineModel);
    bool hasHeader() const { return m_hasHeader; }
    void setHasHeader(bool hasHeader);

    QString stateKey() const { return m_stateKey; }
    QString viewKind() const { return m_viewKind; }
    bool showsToast() const { return m_showsToast; }
    QString contentKey() const { return m_contentKey; }
    double topInset() const { return m_topInset; }
    QVariantMap inner() const { return m_inner; }

Q_SIGNALS:
    void inputsChanged();
    void contentChanged();

private:
    void reconnect();
    void update();

    QPointer<IslandViewModel> m_viewModel;
    QPointer<IslandEngineModel> m_engineModel;
    bool m_hasHeader = false;
    QList<QMetaObject::Connection> m_connections;

    QString m_stateKey = QStringLiteral("hidden");
    QString m_viewKind = QStringLiteral("hidden");
    bool m_showsToast = false;
    QString m_contentKey = QStringLiteral("activity:none");
    double m_topInset = 0;
    QVariantMap m_inner;
};
