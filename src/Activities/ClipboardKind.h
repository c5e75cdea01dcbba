#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

// What a copied item was recognised as. Raw values are the case names.
enum class ClipboardKind { image, color, link, file, code, otp, email, phone, text };

namespace ClipboardKinds {
QList<ClipboardKind> allCases();
QString rawValue(ClipboardKind kind);
std::optional<ClipboardKind> fromRawValue(const QString &raw);
QString icon(ClipboardKind kind);
QColor tint(ClipboardKind kind);
QString label(ClipboardKind kind);
QString toastTitle(ClipboardKind kind);
} // namespace ClipboardKinds
