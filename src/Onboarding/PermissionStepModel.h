#pragma once

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class FeatureGate;

// The tour's last step: one row per optional feature, each switched on by its "Enable". The
// rows read the switches when the step is shown and after every "Enable"; the step does not
// watch the settings otherwise.
class PermissionStepModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the welcome tour")
    // Rises by one after every "Enable"; the rows are read again each time it does.
    Q_PROPERTY(int revision READ revision NOTIFY rowsChanged)
    // [{ feature, symbol, tileColor, title, detail, permissionNote }], fixed: the rows stay in
    // place (and "Enable" under the pointer) while their states change. permissionNote is empty
    // for a feature that needs no permission.
    Q_PROPERTY(QVariantList rows READ rows CONSTANT)
    // { feature: { isEnabled, hint } }, as read when the step was shown or after the last
    // "Enable"; hint is empty while the feature is on or when it has none.
    Q_PROPERTY(QVariantMap states READ states NOTIFY rowsChanged)
    // The colour of a row's "On".
    Q_PROPERTY(QColor enabledColor READ enabledColor CONSTANT)

public:
    explicit PermissionStepModel(FeatureGate *features, QObject *parent = nullptr);

    int revision() const { return m_revision; }
    static QVariantList rows();
    QVariantMap states() const { return m_states; }
    static QColor enabledColor();

    // The step came on screen: it starts again at revision 0 with the switches as they are.
    Q_INVOKABLE void shown();
    // Switches the feature on and brings its providers up at once. An unknown name does nothing.
    Q_INVOKABLE void enable(const QString &feature);

Q_SIGNALS:
    void rowsChanged();

private:
    void read();

    FeatureGate *m_features;
    int m_revision = 0;
    QVariantMap m_states;
};
