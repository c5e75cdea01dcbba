/*
 * Carries one message from a service to the island: a variant holding exactly one of four cases,
 * each built by a static helper that moves its argument in, and declared to Qt's meta-type system
 * so it fits in a QVariant.
 */
#pragma once

#include "Activities/Activity.h"
#include "Core/TransientNotification.h"

#include <QMetaType>
#include <variant>

// What a service tells the island.
struct IslandEvent {
    struct ActivityStarted { Activity activity; };
    struct ActivityUpdated { Activity activity; };
    struct ActivityEnded { QString id; };
    struct Notification { TransientNotification toast; };

    std::variant<ActivityStarted, ActivityUpdated, ActivityEnded, Notification> value;

    static IslandEvent started(Activity a) { return {ActivityStarted{std::move(a)}}; }
    static IslandEvent updated(Activity a) { return {ActivityUpdated{std::move(a)}}; }
    static IslandEvent ended(QString id) { return {ActivityEnded{std::move(id)}}; }
    static IslandEvent toast(TransientNotification t) { return {Notification{std::move(t)}}; }
};

Q_DECLARE_METATYPE(IslandEvent)
