#pragma once

#include <QString>

// A number through the C library's printf in the C locale: "%.0f" and "%.1f" round the exact
// binary value half to even as printf does (2.5 gives "2", 0.25 "0.2"), where Qt's own
// formatting rounds halves up, and the decimal separator is always a point whatever locale
// the application runs in. For one floating-point conversion per call.
QString cFormat(const char *format, double value);
