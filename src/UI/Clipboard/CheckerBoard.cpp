/*
 * Draws the see-through pattern behind a colour swatch. setRadius stores the corner radius and
 * repaints only on a real change. paint() passes the item's size and radius to the static draw(),
 * which clips to a rounded rectangle, fills it light and darkens alternate whole cells counted by
 * cells().
 */
#include "UI/Clipboard/CheckerBoard.h"

#include "Core/SafeNumber.h"

#include <QPainter>
#include <QPainterPath>

#include <limits>

CheckerBoard::CheckerBoard(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CheckerBoard::setRadius(double radius)
{
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    Q_EMIT radiusChanged();
    update();
}

QSize CheckerBoard::cells(const QSizeF &size)
{
    const int limit = std::numeric_limits<int>::max();
    // Each axis is clamped into 0…int max before it becomes a count, so a huge or negative size
    // cannot overflow the loop bounds.
    return QSize(SafeNumber::clampedInt(size.width() / kCell, 0, limit, 0),
                 SafeNumber::clampedInt(size.height() / kCell, 0, limit, 0));
}

void CheckerBoard::draw(QPainter &painter, const QSizeF &size, double radius)
{
    // save/restore keeps the clip path and render hint from leaking into the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(QPointF(0, 0), size), radius, radius);
    painter.setClipPath(outline);
    painter.fillRect(QRectF(QPointF(0, 0), size), QColor::fromRgbF(1, 1, 1, 0.85f));
    const QColor dark = QColor::fromRgbF(0, 0, 0, 0.28f);
    const QSize grid = cells(size);
    for (int r = 0; r < grid.height(); ++r) {
        for (int c = 0; c < grid.width(); ++c) {
            // For example, (0,0) is dark and (0,1) is light.
            if ((r + c) % 2 == 0)
                painter.fillRect(QRectF(c * kCell, r * kCell, kCell, kCell), dark);
        }
    }
    painter.restore();
}

void CheckerBoard::paint(QPainter *painter)
{
    draw(*painter, size(), m_radius);
}
