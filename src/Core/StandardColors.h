/*
 * Each function returns a new QColor built from fixed 8-bit red, green and blue components, with
 * alpha at its opaque default. Nothing is read from the platform at run time, so the values are
 * the same on every system.
 */
#pragma once

#include <QColor>

// The platform's named standard colours, as they appear on the island's dark surface.
namespace StandardColors {
inline QColor red() { return QColor(0xFF, 0x45, 0x3A); }
inline QColor orange() { return QColor(0xFF, 0x9F, 0x0A); }
inline QColor yellow() { return QColor(0xFF, 0xD6, 0x0A); }
inline QColor green() { return QColor(0x30, 0xD1, 0x58); }
inline QColor mint() { return QColor(0x63, 0xE6, 0xE2); }
inline QColor teal() { return QColor(0x40, 0xC8, 0xE0); }
inline QColor cyan() { return QColor(0x64, 0xD2, 0xFF); }
inline QColor blue() { return QColor(0x0A, 0x84, 0xFF); }
inline QColor indigo() { return QColor(0x5E, 0x5C, 0xE6); }
inline QColor purple() { return QColor(0xBF, 0x5A, 0xF2); }
inline QColor pink() { return QColor(0xFF, 0x37, 0x5F); }
inline QColor gray() { return QColor(0x8E, 0x8E, 0x93); }
// White sets every component to 255 and black every component to 0, the two ends of each channel's
// range.
inline QColor white() { return QColor(0xFF, 0xFF, 0xFF); }
inline QColor black() { return QColor(0x00, 0x00, 0x00); }
} // namespace StandardColors
