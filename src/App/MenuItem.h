#pragma once

#include <QString>

// One entry of a menu as a plain value, so a menu's content can be checked without a screen.
struct MenuItem {
    QString title;
    QString actionId;   // empty: the item does nothing
    QString shortcut;   // portable key sequence text, e.g. "Ctrl+H"
    QString symbol;     // symbol name of the item's image; empty for none
    bool enabled = true;
    bool checked = false;
    bool separator = false;

    static MenuItem separatorItem()
    {
        MenuItem item;
        item.separator = true;
        return item;
    }

    bool operator==(const MenuItem &) const = default;
};
