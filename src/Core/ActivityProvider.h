#pragma once

#include <QString>

// A feature's switch into the engine: a name, and start/stop that call into its service.
class ActivityProvider {
public:
    virtual ~ActivityProvider() = default;
    virtual QString name() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
};
