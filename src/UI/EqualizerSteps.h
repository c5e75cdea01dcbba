#pragma once

#include "UI/StepClock.h"

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <array>

// The equaliser's three bars, stepping up and down out of step while running. Drawn from the
// clock's steps with no binding to evaluate: while a track plays this is the only thing the
// compact island draws, several times a second, so each step costs the least Qt Quick can
// draw: one node painted straight into the frame under the raster renderer, plain rectangle
// nodes under the others. A step that leaves every bar where it was draws
// nothing. The item is the bars' frame: 13 x 14 points whatever the bars' heights.
class EqualizerSteps : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY tintChanged)
    // Whether the bars move; each start begins again from the resting height.
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)

public:
    explicit EqualizerSteps(QQuickItem *parent = nullptr);

    // Each bar's height, in whole points, as drawn elapsedMs after the bars started moving:
    // the loop's curve read on the clock's last step.
    static std::array<int, 3> heightsAt(double elapsedMs);

    QColor tint() const { return m_tint; }
    void setTint(const QColor &tint);
    bool running() const { return m_clock.running(); }
    void setRunning(bool running);
    std::array<int, 3> heights() const { return m_heights; }

Q_SIGNALS:
    void tintChanged();
    void runningChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void step();

    StepClock m_clock;
    QColor m_tint = Qt::white;
    std::array<int, 3> m_heights;
};
