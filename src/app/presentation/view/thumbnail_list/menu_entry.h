#pragma once

#include <QColor>
#include <QIcon>
#include <QMenu>
#include <QString>
#include <cstdint>
#include <optional>

#include "domain/model/tag.h"

namespace vantor {

// Entries of the timeline's pop-up menus: a tag (a filled square in its colour, 8 pixels of
// space, its title in its colour, made legible on the menu) or a text with an optional icon, each
// 48 pixels high and carrying a value. The value of the chosen entry is what the menu returns.
namespace menu_entry {

inline constexpr int kHeight = 48;

void addTag(QMenu& menu, const Tag& tag);
void addText(QMenu& menu, const QString& text, const QColor& color, std::int64_t value,
             const QIcon& icon = {});
void addDivider(QMenu& menu);

// Opens the menu at a global position and waits; the chosen value, or nothing when dismissed.
std::optional<std::int64_t> exec(QMenu& menu, const QPoint& globalPosition);

}  // namespace menu_entry

}  // namespace vantor
