#pragma once

#include <QString>

// The text of a slider's value capsule: the value with a fixed number of decimals, in the C
// locale, and a unit after a blank ("2.5 s"). It shows whatever value is stored, also outside
// the slider's range; a value that is not a finite number shows as a dash, and one too large
// to print sensibly in exponent form, so the capsule never holds hundreds of digits.
namespace SettingsValueText {
QString format(double value, int decimals, const QString &unit);
// The value truncated toward zero to a whole number ("20 %"); a value that is not finite or
// lies beyond the whole numbers shows as a dash.
QString whole(double value, const QString &unit);
}
