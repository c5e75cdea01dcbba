#pragma once

#include "Activities/ClipboardKind.h"

#include <QList>
#include <QString>
#include <optional>

// The history browser's coarser filter of kinds. Raw values are the case names.
enum class ClipboardCategory { all, link, color, image, file, code, text };

namespace ClipboardCategories {
QList<ClipboardCategory> allCases();
QString rawValue(ClipboardCategory category);
std::optional<ClipboardCategory> fromRawValue(const QString &raw);
QString title(ClipboardCategory category);
// The symbol of the kind of the same name; none for all.
std::optional<QString> icon(ClipboardCategory category);
// One-time codes, addresses and numbers have no category of their own: they are text.
bool matches(ClipboardCategory category, ClipboardKind kind);
} // namespace ClipboardCategories
