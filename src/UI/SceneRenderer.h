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

// A setting, read by Qt from the environment, that the raster renderer's frames want.
struct FrameSetting {
    const char *variable;
    const char *value;
};

// How raster frames reach the screen. Qt holds a window's update request back 5 ms to gather
// several into one frame, but the animation clock already paces the frames, so the wait only
// adds a wake-up to each. Over X11, Qt hands each frame to the server in shared memory and
// then waits for the server to answer before it paints the next: a round trip a frame,
// where the island's frames change a few hundred pixels, which a plain image request carries
// with no wait (the playing island then wakes half as often).
inline constexpr FrameSetting kRasterFrameSettings[] = {
    {"QT_QPA_UPDATE_IDLE_TIME", "0"},
    {"QT_XCB_NO_MITSHM", "1"},
};

// Chooses the raster renderer and its frame settings unless the environment chooses a
// renderer; a frame setting the environment already holds is kept. Call before the
// application object is made (Qt reads some of the settings as it connects to the display).
// Whatever the renderer, the application's windows are paced to their screen's refresh rate
// (FramePacer) and their text is drawn unhinted (TextHinting) once the application object
// exists.
void choose();

} // namespace SceneRenderer
