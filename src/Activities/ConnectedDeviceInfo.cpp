/*
 * Maps each device kind to its raw name and its symbol name through a table indexed by the kind's
 * integer value.
 */
#include "Activities/ConnectedDeviceInfo.h"

#include <array>

namespace {

struct DeviceKindRow {
    ConnectedDeviceInfo::Kind kind;
    const char *raw;
    const char *symbol;
};

using K = ConnectedDeviceInfo::Kind;
// Rows follow Kind's declaration order, since both lookups index by static_cast of the kind:
// trackpad, value 9, reads row 9.
constexpr std::array<DeviceKindRow, 11> kDeviceKindRows{{
    {K::iphone, "iphone", "iphone.gen3"},
    {K::ipad, "ipad", "ipad"},
    {K::watch, "watch", "applewatch"},
    {K::airpods, "airpods", "airpods"},
    {K::airpodsPro, "airpodsPro", "airpods.pro"},
    {K::airpodsMax, "airpodsMax", "airpods.max"},
    {K::headphones, "headphones", "headphones"},
    {K::keyboard, "keyboard", "keyboard.fill"},
    {K::mouse, "mouse", "magicmouse.fill"},
    {K::trackpad, "trackpad", "rectangle.fill"},
    {K::other, "other", "wave.3.right.circle.fill"},
}};

} // namespace

// For example, other gives "wave.3.right.circle.fill".
QString ConnectedDeviceInfo::symbolFor(Kind kind)
{
    return QString::fromLatin1(kDeviceKindRows[static_cast<std::size_t>(kind)].symbol);
}

// The name QML reads through kindName, for example airpodsPro gives "airpodsPro".
QString ConnectedDeviceInfo::rawValue(Kind kind)
{
    return QString::fromLatin1(kDeviceKindRows[static_cast<std::size_t>(kind)].raw);
}

