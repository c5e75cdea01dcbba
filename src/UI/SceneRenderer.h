#pragma once

#include <QProcessEnvironment>

// Which Qt Quick renderer draws Vorel's windows. The island is a small scene over the desktop
// that mostly stands still: the raster renderer repaints only the part that changed and loads
// no GL driver, so it costs a fraction of the memory and processor time of OpenGL, with or
// without a GPU. Every look of the island is drawn without shaders, so both renderers show the
// same pictures; a renderer the user asks for by environment still wins.
namespace SceneRenderer {

// True when nothing in env chooses a renderer, so the raster one should be used.
bool prefersRaster(const QProcessEnvironment &env);

// The environment variable Qt reads for how long a window's update request waits.
inline constexpr char kUpdateDelayVariable[] = "QT_QPA_UPDATE_IDLE_TIME";

// Chooses the raster renderer unless the environment chooses one, and then lets an update
// request through at once unless the environment sets its wait. Call before the first Qt
// Quick window is made.
void choose();

} // namespace SceneRenderer
