/*
 * Mirrors an ActivityEngine for QML. setEngine connects the engine's three change signals to
 * readFocused, readActivities and readToasts. Each of these copies its value into a member and
 * emits only when the copy differs. Switching engines disconnects the old one and reads everything
 * again, so no value from an earlier engine lingers.
 */
#include "UI/Island/IslandEngineModel.h"

#include "Core/ActivityEngine.h"
#include "Core/VariantValues.h"
#include "UI/Island/CarouselDots.h"
#include "UI/Island/ToastContent.h"

IslandEngineModel::IslandEngineModel(QObject *parent) : QObject(parent), m_activities(this) {}

QObject *IslandEngineModel::engine() const
{
    return m_engine;
}

void IslandEngineModel::setEngine(QObject *engine)
{
    // An object that is not an ActivityEngine casts to null, which clears the engine.
    auto *e = qobject_cast<ActivityEngine *>(engine);
    if (e == m_engine)
        return;
    if (m_engine)
        disconnect(m_engine, nullptr, this, nullptr);
    m_engine = e;
    if (e) {
        connect(e, &ActivityEngine::focusedChanged, this, &IslandEngineModel::readFocused);
        connect(e, &ActivityEngine::activitiesChanged, this, &IslandEngineModel::readActivities);
        connect(e, &ActivityEngine::toastQueueChanged, this, &IslandEngineModel::readToasts);
    }
    Q_EMIT engineChanged();
    readFocused();
    readActivities();
    readToasts();
}

void IslandEngineModel::readFocused()
{
    std::optional<Activity> next;
    if (m_engine && m_engine->focused())
        next = *m_engine->focused();
    // Two values count as equal only when both are empty, or both hold activities that
    // VariantValues::sameValue finds alike; the signal is skipped in that case.
    if (next.has_value() == m_focused.has_value()
        && (!next || VariantValues::sameValue(QVariant::fromValue(*next), QVariant::fromValue(*m_focused))))
        return;
    m_focused = std::move(next);
    Q_EMIT focusedChanged();
}

void IslandEngineModel::readActivities()
{
    m_activities.setActivities(m_engine ? CarouselDots::carouselOrder(m_engine->activities())
                                        : QList<Activity>());
}

void IslandEngineModel::readToasts()
{
    QVariantMap next;
    if (m_engine && !m_engine->toastQueue().isEmpty()) {
        const TransientNotification &first = m_engine->toastQueue().first();
        // The toast's row content with id (a UUID without braces) and icon added; insert
        // overwrites any keys of the same name already in the content map.
        next = ToastContent::from(first).toMap();
        next.insert(QStringLiteral("id"), first.id.toString(QUuid::WithoutBraces));
        next.insert(QStringLiteral("icon"), first.icon);
    }
    // An empty map stands for no toast, so going from no toast to no toast emits nothing.
    if (next == m_firstToast)
        return;
    m_firstToast = std::move(next);
    Q_EMIT toastChanged();
}
