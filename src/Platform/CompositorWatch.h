#pragma once

#include <QObject>

// Whether a compositing manager draws the desktop, and its coming and going. Without one,
// transparent pixels show black and no window casts a shadow, so the island cuts its window
// to its own outline.
class CompositorWatch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~CompositorWatch() override = default;

    virtual bool isCompositing() const = 0;

Q_SIGNALS:
    void compositingChanged(bool compositing);
};
