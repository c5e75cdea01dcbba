#pragma once

#include <QString>
#include <optional>

// A fraction as a whole percentage ("42%"); "—" when there is none or it is not a number
// that can be shown. The system HUD's tiles and the focus chime's volume read the same.
QString percentText(std::optional<double> fraction);
