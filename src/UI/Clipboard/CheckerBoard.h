#pragma once

#include <QQuickPaintedItem>
#include <QSize>
#include <QtQml/qqmlregistration.h>

class QPainter;

// The transparency pattern under a colour swatch: white at 85 % with 5-point squares of black
// at 28 % wherever row + column is even (the top-left cell is dark). Only whole cells are
// drawn; a partial cell at the right or bottom edge stays white. Rounded like the badge it
// sits in.
class CheckerBoard : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    static constexpr double kCell = 5;

    explicit CheckerBoard(QQuickItem *parent = nullptr);

    double radius() const { return m_radius; }
    void setRadius(double radius);

    // Whole rows and columns of cells that fit (width → columns, height → rows).
    static QSize cells(const QSizeF &size);
    static void draw(QPainter &painter, const QSizeF &size, double radius);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void radiusChanged();

private:
    double m_radius = 0;
};
