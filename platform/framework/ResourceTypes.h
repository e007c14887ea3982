#pragma once

#include "platform/gdi/Types.h"

#include <span>
#include <string_view>

// The shapes of the resources the framework and its backends read: menus,
// accelerators, dialog templates and the version block. An application
// holds them as constant data and registers them with AfxSetResourceTable.
// Texts are UTF-8.
namespace res {

struct MenuItem {
    std::string_view text; // empty for a separator
    UINT command;          // 0 for a separator
};

struct MenuPopup {
    std::string_view text;
    std::span<const MenuItem> items;
};

// Virtual-key accelerators; key is the platform's virtual-key code
// ('N', 0x08 backspace, 0x2D insert, 0x2E delete, 0x75 F6, ...).
struct Accelerator {
    enum Modifier { Ctrl = 1, Shift = 2, Alt = 4 };
    int modifiers;
    int key;
    UINT command;
};

struct DialogControl {
    enum class Kind { Icon, StaticText, DefaultButton };
    Kind kind;
    std::string_view text; // for an icon, empty
    UINT iconId;           // for an icon
    int x, y, cx, cy;      // dialog units
    int id;                // -1 for none
};

struct DialogTemplate {
    std::string_view caption;
    int x, y, cx, cy; // dialog units
    std::string_view fontName;
    int fontPoints;
    std::span<const DialogControl> controls;
};

struct VersionInfo {
    std::string_view fileVersion;
    std::string_view productVersion;
    std::string_view fileDescription;
    std::string_view internalName;
    std::string_view originalFilename;
    std::string_view productName;
    std::string_view companyName;
    std::string_view legalCopyright;
};

} // namespace res
