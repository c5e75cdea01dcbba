#pragma once

#include "Platform/Scheduler.h"
#include "Services/Bluetooth/BluetoothConnectionSource.h"

#include <QString>
#include <optional>

class EventBus;

// Announces Bluetooth devices as they connect and disconnect, with short toasts. Posts no
// activity. A device that connected while listening is announced once when it goes, even if
// listening stopped in between. Main thread only.
class BluetoothService {
public:
    static BluetoothService &shared();

    BluetoothService(BluetoothConnectionSource &source, EventBus &bus, Scheduler &scheduler);

    void start();
    void stop();

    bool isListening() const { return m_listening; }

    // The toast's symbol for a device name (none reads as an empty name).
    static QString symbol(const std::optional<QString> &name);
    // The name a toast shows: the device's own, or "Bluetooth Device" without one.
    static QString displayName(const std::optional<QString> &name);

private:
    void deviceConnected(const BluetoothPeer &peer);
    void deviceDisconnected(const BluetoothPeer &peer);

    BluetoothConnectionSource &m_source;
    EventBus &m_bus;
    bool m_listening = false;
    DelayedSlot m_registration;
};
