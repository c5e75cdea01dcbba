#pragma once

#include "UI/Island/CarouselDots.h"
#include "UI/Island/IslandFrameMetrics.h"
#include "UI/Island/IslandHeader.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class ActivityEngine;
class CalendarService;
class IslandViewModel;
class SettingsStore;

// The island frame as the root view draws it: size, corner radius, shadow, hover scale,
// header band and carousel dots, worked out from the view model, the engine, the settings and
// the calendar whenever one of them announces a change. Announces only real changes.
class IslandFrameModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *viewModel READ viewModel WRITE setViewModel NOTIFY inputsChanged)
    Q_PROPERTY(QObject *engine READ engine WRITE setEngine NOTIFY inputsChanged)
    Q_PROPERTY(QObject *settings READ settings WRITE setSettings NOTIFY inputsChanged)
    Q_PROPERTY(QObject *calendar READ calendar WRITE setCalendar NOTIFY inputsChanged)

    Q_PROPERTY(double width READ width NOTIFY frameChanged)
    Q_PROPERTY(double height READ height NOTIFY frameChanged)
    Q_PROPERTY(double radius READ radius NOTIFY frameChanged)
    Q_PROPERTY(double notchHeight READ notchHeight NOTIFY frameChanged)
    Q_PROPERTY(double shadowOpacity READ shadowOpacity NOTIFY frameChanged)
    Q_PROPERTY(double shadowRadius READ shadowRadius NOTIFY frameChanged)
    Q_PROPERTY(double shadowYOffset READ shadowYOffset NOTIFY frameChanged)
    Q_PROPERTY(double scale READ scale NOTIFY frameChanged)
    Q_PROPERTY(bool hasHeader READ hasHeader NOTIFY frameChanged)
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY frameChanged)
    Q_PROPERTY(QString headerStatus READ headerStatus NOTIFY frameChanged)
    Q_PROPERTY(bool dotsVisible READ dotsVisible NOTIFY frameChanged)
    // [{ id, tooltip, focused, width, height, opacity }] in carousel order.
    Q_PROPERTY(QVariantList dots READ dotsValue NOTIFY frameChanged)
    Q_PROPERTY(QString focusedId READ focusedId NOTIFY frameChanged)

public:
    // "Today" is the day on the view model's clock (the system clock while there is none), so
    // an island driven by a test's or a snapshot's scheduler dates its header by that time.
    explicit IslandFrameModel(QObject *parent = nullptr);

    QObject *viewModel() const;
    void setViewModel(QObject *viewModel);
    QObject *engine() const;
    void setEngine(QObject *engine);
    QObject *settings() const;
    void setSettings(QObject *settings);
    QObject *calendar() const;
    void setCalendar(QObject *calendar);

    double width() const { return m_frame.size.width(); }
    double height() const { return m_frame.size.height(); }
    double radius() const { return m_frame.radius; }
    double notchHeight() const { return m_frame.notchHeight; }
    double shadowOpacity() const { return m_frame.shadow.opacity; }
    double shadowRadius() const { return m_frame.shadow.radius; }
    double shadowYOffset() const { return m_frame.shadow.yOffset; }
    double scale() const { return m_frame.scale; }
    bool hasHeader() const { return m_frame.header.has_value(); }
    QString headerTitle() const { return m_frame.header ? m_frame.header->title : QString(); }
    QString headerStatus() const { return m_frame.header ? m_frame.header->status : QString(); }
    bool dotsVisible() const { return m_frame.dotsVisible; }
    const QList<CarouselDots::Dot> &dots() const { return m_frame.dots; }
    QString focusedId() const { return m_frame.focusedId; }

    // Works the frame out again from the current inputs and the clock.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void inputsChanged();
    void frameChanged();

private:
    struct Frame {
        QSizeF size;
        double radius = 0;
        double notchHeight = 0;
        IslandFrameMetrics::Shadow shadow;
        double scale = 1;
        std::optional<IslandHeader> header;
        bool dotsVisible = false;
        QList<CarouselDots::Dot> dots;
        QString focusedId;
        bool operator==(const Frame &) const = default;
    };

    void watch(QObject *source);
    Frame compute() const;
    QVariantList dotsValue() const;

    QPointer<IslandViewModel> m_viewModel;
    QPointer<ActivityEngine> m_engine;
    QPointer<SettingsStore> m_settings;
    QPointer<CalendarService> m_calendar;
    Frame m_frame;
};
