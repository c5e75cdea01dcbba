#pragma once

#include "App/IslandWindow.h"

#include <memory>

class ActivityEngine;
class ScreenProvider;

// Builds the application's island: the notch window controller with its view content.
class IslandWindowFactory {
public:
    static std::unique_ptr<IslandWindow> create(ActivityEngine &engine, ScreenProvider &screens);
};
