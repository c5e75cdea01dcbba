#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The drag of the island's slider: tells its owner that editing started before the first
// value, hands over values in 0...1 while the drag lasts, and that editing ended after the
// last one. Main thread only.
class SliderDrag : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool dragging READ dragging NOTIFY draggingChanged)

public:
    explicit SliderDrag(QObject *parent = nullptr) : QObject(parent) {}

    bool dragging() const { return m_dragging; }

    // The value under x on a slider of the given width, held to 0...1. A slider without a
    // usable width gives 0.
    static double valueAt(double x, double width);

    // Every change of the drag, the first one included (a press is a drag of length 0).
    Q_INVOKABLE void moved(double x, double width);
    Q_INVOKABLE void ended();

Q_SIGNALS:
    void draggingChanged();
    void editingChanged(bool editing);
    void valueEdited(double value);

private:
    bool m_dragging = false;
};
