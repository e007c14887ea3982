#pragma once

#include "platform/framework/ResourceTypes.h"

#include <cstdint>
#include <span>
#include <string_view>

struct ResourceTable;

// Tavelo's resources as data the framework backends read: the menu, the
// accelerators, the strings, the about dialog, the version block, and the
// embedded icons and bitmaps. Texts are UTF-8.
namespace res {

// All of them by identifier, for AfxSetResourceTable.
const ResourceTable& Table();

std::span<const MenuPopup> MainMenu();

std::span<const Accelerator> MainAccelerators();

struct StringEntry {
    UINT id;
    std::string_view text;
};

// The string table, in identifier order.
std::span<const StringEntry> Strings();

// A string table entry; empty when the table has no such entry.
std::string_view String(UINT id);

const DialogTemplate& AboutDialog();

const VersionInfo& Version();

// Embedded files: an icon group as a .ico file, a bitmap as a .bmp file.
// Empty when there is no such resource.
std::span<const std::uint8_t> Icon(UINT id);
std::span<const std::uint8_t> Bitmap(UINT id);

} // namespace res
