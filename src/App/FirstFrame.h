#pragma once

#include <functional>

// Runs work once the island has put its first frame on screen, so start-up shows the island
// before it builds what the user does not see at once. Falls back to a short one-shot delay
// when no frame comes (the island hidden by a setting, a headless platform).
namespace FirstFrame {

void then(std::function<void()> work);

} // namespace FirstFrame
