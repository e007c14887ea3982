/*
 * Keeps a pointer to the application's resource table and forwards each lookup to the table's
 * function for that kind of resource. The table is not copied, so it must outlive its
 * registration.
 */
#include "platform/framework/ResourceTable.h"

namespace {
// Lookups test only this pointer, so a registered table must have the functions they call filled
// in.
const ResourceTable* g_pTable = nullptr;
} // namespace

void AfxSetResourceTable(const ResourceTable* pTable) { g_pTable = pTable; }

std::span<const res::MenuPopup> AfxFindMenu(UINT nID)
{
    return g_pTable ? g_pTable->menu(nID) : std::span<const res::MenuPopup>();
}

std::span<const res::Accelerator> AfxFindAccelerators(UINT nID)
{
    return g_pTable ? g_pTable->accelerators(nID) : std::span<const res::Accelerator>();
}

std::string_view AfxLoadString(UINT nID) { return g_pTable ? g_pTable->string(nID) : std::string_view(); }

const res::DialogTemplate* AfxFindDialog(UINT nID) { return g_pTable ? g_pTable->dialog(nID) : nullptr; }

std::span<const std::uint8_t> AfxFindIcon(UINT nID)
{
    return g_pTable ? g_pTable->icon(nID) : std::span<const std::uint8_t>();
}

std::span<const std::uint8_t> AfxFindBitmap(UINT nID)
{
    return g_pTable ? g_pTable->bitmap(nID) : std::span<const std::uint8_t>();
}
