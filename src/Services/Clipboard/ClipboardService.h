#pragma once

#include "Platform/Scheduler.h"

#include <QObject>
#include <QVariantList>

// The clipboard history service. For now it owns the pasteboard watch and nothing else: the
// reading, classifying and history come with the clipboard feature.
class ClipboardService : public QObject {
    Q_OBJECT
    // The history as the browser reads it, newest first: one map per entry,
    // { id, kind (ClipboardKind raw value), title, subtitle?, color?, thumbnail? }.
    // Empty until the clipboard feature records copies.
    Q_PROPERTY(QVariantList history READ history NOTIFY historyChanged)
public:
    explicit ClipboardService(Scheduler &scheduler);
    static ClipboardService &shared();

    // Starts the pasteboard watch: one poll every 0.5 s. Starting again replaces the watch.
    void start();
    // Ends the watch.
    void stopWatching();
    bool isWatching() const { return m_timer.isActive(); }

    QVariantList history() const { return m_history; }

Q_SIGNALS:
    void historyChanged();

private:
    void poll();

    RepeatingTimer m_timer;
    QVariantList m_history;
};
