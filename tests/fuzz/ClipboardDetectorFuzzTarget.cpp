// Fuzz target for the clipboard classifier. Built two ways: linked into the CTest driver
// tst_fuzz_clipboarddetector (which includes this file) and, with clang, into a libFuzzer
// binary by run_libfuzzer_clipboard.sh.

#include "Services/Clipboard/ClipboardDetector.h"
#include "Services/Clipboard/GraphemeText.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Clipboard text arrives as UTF-8 from other programs, valid or not.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data),
                                           static_cast<qsizetype>(size)).trimmed();
    if (text.isEmpty())
        return 0;
    const auto result = ClipboardDetector::classify(text);
    if (result.kind == ClipboardKind::image || result.kind == ClipboardKind::file)
        __builtin_trap();
    if (result.color.has_value() != (result.kind == ClipboardKind::color))
        __builtin_trap();
    if (result.color && (!result.color->isValid() || result.subtitle == QStringLiteral("Color")))
        __builtin_trap();
    // A link's title is its host without "www.", which may leave nothing ("www./x").
    if (result.title.isEmpty() && result.kind != ClipboardKind::link)
        __builtin_trap();
    // Titles made from the text are cut to 90 graphemes and an ellipsis.
    if ((result.kind == ClipboardKind::text || result.kind == ClipboardKind::code)
        && GraphemeText::count(result.title, 92) > 91)
        __builtin_trap();
    // Whatever the graphemes, no title or subtitle a view lays out passes 512 code units and
    // the ellipsis.
    if (result.title.size() > 513 || result.subtitle.value_or(QString()).size() > 513)
        __builtin_trap();
    // A mail address opens as the bare address or not at all, its domain a host name.
    if (const auto address = ClipboardDetector::mailAddress(text);
        address && (address->contains(QLatin1Char('?')) || address->contains(QLatin1Char('&'))
                    || address->contains(QLatin1Char('#')) || address->contains(QLatin1Char('%'))))
        __builtin_trap();
    if (result.kind == ClipboardKind::email) {
        const QString domain = text.mid(text.lastIndexOf(QLatin1Char('@')) + 1);
        for (const QChar c : {u';', u'/', u'=', u':', u'@', u','}) {
            if (domain.contains(c))
                __builtin_trap();
        }
    }
    // The rules the service and the actions call on their own.
    (void)ClipboardDetector::webURL(text);
    if (const auto colour = ClipboardDetector::parseColor(text); colour && colour->second.size() > 9)
        __builtin_trap();
    // Classifying is a pure function.
    if (!(ClipboardDetector::classify(text) == result))
        __builtin_trap();
    return 0;
}
