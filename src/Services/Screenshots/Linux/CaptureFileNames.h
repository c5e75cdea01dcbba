#pragma once

#include <QString>

// What a screen capture's file name looks like on a Linux desktop, where nothing marks a file as
// a capture. Inside the Pictures folder's "Screenshots" folder any picture name counts; in the
// Pictures and Desktop folders only the names the common capture tools give (the table in the
// .cpp). Names only: the content is checked apart (ImageFileProbe).
namespace CaptureFileNames {

// A picture's extension (png, jpg, jpeg, webp, avif, jxl, bmp, tif, tiff, ppm), in any case.
// Video (a screencast), vector drawings and animations are no captures.
bool hasPictureExtension(const QString &fileName);
// A name one of the common capture tools gives a capture, with a picture's extension.
bool isToolCaptureName(const QString &fileName);
// Whether fileName may be a capture: never a hidden file (tools' temporary files), always a
// picture's extension, and a tool's capture name unless any name will do.
bool mayBeCapture(const QString &fileName, bool anyName);

} // namespace CaptureFileNames
