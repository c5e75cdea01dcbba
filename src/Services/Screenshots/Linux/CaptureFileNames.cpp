#include "Services/Screenshots/Linux/CaptureFileNames.h"

#include <QFileInfo>
#include <QStringView>

namespace {

const char *const kPictureExtensions[] = {"png", "jpg", "jpeg", "webp", "avif", "jxl",
                                          "bmp", "tif", "tiff", "ppm"};

enum class Match { prefix, suffix };

// How the common capture tools name a capture (matched without regard to case; a suffix is
// matched against the name without its extension).
struct ToolName {
    Match match;
    const char16_t *text;
};
const ToolName kToolNames[] = {
    // GNOME ("Screenshot from 2026-03-10 10-30-12.png"), KDE Spectacle
    // ("Screenshot_20260310_103012.png"), Xfce, MATE, Cinnamon, Shutter, and the
    // "Screenshot 2026-03-10 at 10.30.12.png" of captures brought over from a Mac.
    {Match::prefix, u"Screenshot"},
    // Older Mac captures and the tools that copy their naming.
    {Match::prefix, u"Screen Shot"},
    // GNOME in German, French, Spanish and Italian.
    {Match::prefix, u"Bildschirmfoto"},
    {Match::prefix, u"Capture d\u2019\u00e9cran"},
    {Match::prefix, u"Capture d'\u00e9cran"},
    {Match::prefix, u"Captura de pantalla"},
    {Match::prefix, u"Schermata"},
    // scrot ("2026-03-10-103012_1920x1080_scrot.png") and grim ("20260310_10h30m12s_grim.png").
    {Match::suffix, u"_scrot"},
    {Match::suffix, u"_grim"},
};

} // namespace

namespace CaptureFileNames {

bool hasPictureExtension(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    for (const char *ext : kPictureExtensions) {
        if (suffix.compare(QLatin1String(ext), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isToolCaptureName(const QString &fileName)
{
    if (!hasPictureExtension(fileName))
        return false;
    const QString base = QFileInfo(fileName).completeBaseName();
    for (const ToolName &tool : kToolNames) {
        const QStringView text(tool.text);
        const bool hit = tool.match == Match::prefix
            ? base.startsWith(text, Qt::CaseInsensitive)
            : base.endsWith(text, Qt::CaseInsensitive);
        if (hit)
            return true;
    }
    return false;
}

bool mayBeCapture(const QString &fileName, bool anyName)
{
    if (fileName.isEmpty() || fileName.startsWith(QLatin1Char('.')))
        return false;
    return anyName ? hasPictureExtension(fileName) : isToolCaptureName(fileName);
}

} // namespace CaptureFileNames
