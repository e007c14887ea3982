#pragma once

#include "platform/framework/ResourceTypes.h"

#include <cstdint>
#include <span>
#include <string_view>

// An application's resources, found by identifier. The application
// registers its table before it starts; each lookup answers empty (or
// null) for an identifier the table does not hold.
struct ResourceTable {
    std::span<const res::MenuPopup> (*menu)(UINT nID);
    std::span<const res::Accelerator> (*accelerators)(UINT nID);
    std::string_view (*string)(UINT nID);
    const res::DialogTemplate* (*dialog)(UINT nID);
    // An icon group as a .ico file, a bitmap as a .bmp file.
    std::span<const std::uint8_t> (*icon)(UINT nID);
    std::span<const std::uint8_t> (*bitmap)(UINT nID);
};

// The table stays the caller's; null removes it.
void AfxSetResourceTable(const ResourceTable* pTable);

// Lookups through the registered table; empty when there is none.
std::span<const res::MenuPopup> AfxFindMenu(UINT nID);
std::span<const res::Accelerator> AfxFindAccelerators(UINT nID);
std::string_view AfxLoadString(UINT nID);
const res::DialogTemplate* AfxFindDialog(UINT nID);
std::span<const std::uint8_t> AfxFindIcon(UINT nID);
std::span<const std::uint8_t> AfxFindBitmap(UINT nID);
