#pragma once

#include "Services/Devices/DeviceSources.h"

#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <atomic>

// The three scan sources in one object the test fills. Called on the scan thread, so every
// field is read under a lock; it also records how many scans ever overlapped. A test can
// hold the report until it releases the gate.
class DevicesSourcesFake final : public PairedDeviceSource, public DeviceReportSource,
                                 public HidBatterySource {
public:
    std::optional<QList<PairedBluetoothDevice>> pairedDevices() override
    {
        Busy busy(*this);
        QMutexLocker lock(&mutex);
        ++pairedCalls;
        if (!pairedReadable)
            return std::nullopt;
        return paired;
    }

    QByteArray report() override
    {
        Busy busy(*this);
        if (holdReport)
            gate.acquire();
        QMutexLocker lock(&mutex);
        ++reportCalls;
        reportPolls.append(pairedCalls + 1);  // the scan this report belongs to, from 1
        return reportJson;
    }

    QList<QVariantMap> services() override
    {
        Busy busy(*this);
        QMutexLocker lock(&mutex);
        return hid;
    }

    void setPaired(QList<PairedBluetoothDevice> list)
    {
        QMutexLocker lock(&mutex);
        paired = std::move(list);
    }
    void setReport(QByteArray json)
    {
        QMutexLocker lock(&mutex);
        reportJson = std::move(json);
    }
    int calls(const int &counter)
    {
        QMutexLocker lock(&mutex);
        return counter;
    }

    QMutex mutex;
    QList<PairedBluetoothDevice> paired;
    bool pairedReadable = true;
    QByteArray reportJson;
    QList<QVariantMap> hid;
    int pairedCalls = 0;
    int reportCalls = 0;
    QList<int> reportPolls;
    std::atomic<bool> holdReport{false};
    QSemaphore gate;
    std::atomic<int> active{0};
    std::atomic<int> maxActive{0};

private:
    struct Busy {
        explicit Busy(DevicesSourcesFake &f) : fake(f)
        {
            const int now = ++fake.active;
            int seen = fake.maxActive.load();
            while (now > seen && !fake.maxActive.compare_exchange_weak(seen, now)) {
            }
            QThread::usleep(200);  // widen any overlap
        }
        ~Busy() { --fake.active; }
        DevicesSourcesFake &fake;
    };
};
