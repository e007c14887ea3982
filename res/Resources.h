#pragma once

#include "platform/gdi/Types.h"

#include <cstdint>
#include <span>
#include <string_view>

// Tavelo's resources as data the framework backends read: the menu, the
// accelerators, the strings, the about dialog, the version block, and the
// embedded icons and bitmaps. Texts are UTF-8.
namespace res {

struct MenuItem {
    std::string_view text; // empty for a separator
    UINT command;          // 0 for a separator
};

struct MenuPopup {
    std::string_view text;
    std::span<const MenuItem> items;
};

std::span<const MenuPopup> MainMenu();

// Virtual-key accelerators; key is the platform's virtual-key code
// ('N', 0x08 backspace, 0x2D insert, 0x2E delete, 0x75 F6, ...).
struct Accelerator {
    enum Modifier { Ctrl = 1, Shift = 2, Alt = 4 };
    int modifiers;
    int key;
    UINT command;
};

std::span<const Accelerator> MainAccelerators();

// A string table entry; empty when the table has no such entry.
std::string_view String(UINT id);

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

const DialogTemplate& AboutDialog();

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

const VersionInfo& Version();

// Embedded files: an icon group as a .ico file, a bitmap as a .bmp file.
// Empty when there is no such resource.
std::span<const std::uint8_t> Icon(UINT id);
std::span<const std::uint8_t> Bitmap(UINT id);

} // namespace res
