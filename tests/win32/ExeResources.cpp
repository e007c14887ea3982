/*
 * Reads an executable's resources and version block through Win32 calls and copies what they hold
 * into plain containers, with texts converted by Narrow. One object keeps the file mapped as data
 * for its lifetime and looks resources up in it by number. The other reads the version block once,
 * on construction, and answers its queries from that buffer. Results are copies, so they outlive
 * the object they came from. A resource or entry that isn't there gives an empty container or
 * false.
 */
#include "tests/win32/ExeResources.h"

#include "platform/files/win32/SystemText.h"

using win32::Narrow;
using win32::Widen;

namespace {

HMODULE Handle(void* module) { return static_cast<HMODULE>(module); }

// Runs once per language found; the LONG_PTR carries the address of the caller's vector, and
// returning TRUE keeps the enumeration going.
BOOL CALLBACK AddLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR found)
{
    reinterpret_cast<std::vector<unsigned>*>(found)->push_back(language);
    return TRUE;
}

} // namespace

// A failed load leaves m_module null. FindResourceW and the like take a null module for the
// running program itself, so check Loaded() before querying.
ExeResources::ExeResources(const std::string& path)
    : m_module(LoadLibraryExW(Widen(path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE))
{
}

ExeResources::~ExeResources()
{
    if (m_module)
        FreeLibrary(Handle(m_module));
}

std::vector<unsigned> ExeResources::Languages(Type type, unsigned id) const
{
    std::vector<unsigned> found;
    // The enumeration finishes before the call returns, so passing the address of a local is
    // sound. Type comes before name here, while FindResourceW takes the name first.
    EnumResourceLanguagesW(Handle(m_module), MAKEINTRESOURCEW(type), MAKEINTRESOURCEW(id), AddLanguage,
                           reinterpret_cast<LONG_PTR>(&found));
    return found;
}

std::vector<std::uint8_t> ExeResources::Data(Type type, unsigned id) const
{
    HRSRC found = FindResourceW(Handle(m_module), MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(type));
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(Handle(m_module), found);
    // The pointer leads into the mapped module and needs no release, but it dies with the module,
    // hence the copy.
    const auto* bytes = static_cast<const std::uint8_t*>(LockResource(loaded));
    return bytes ? std::vector<std::uint8_t>(bytes, bytes + SizeofResource(Handle(m_module), found))
                 : std::vector<std::uint8_t>();
}

// Appends one handle to popups for every item, null where there is no submenu, so both lists share
// their indexes.
static std::vector<ExeResources::MenuItem> ItemsOf(HMENU menu, std::vector<HMENU>& popups)
{
    std::vector<ExeResources::MenuItem> items;
    for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
        wchar_t text[256] = {};
        // Set up afresh for each item, because the call overwrites cch with the length of the text
        // it found.
        MENUITEMINFOW info {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = text;
        info.cch = 255;
        // TRUE makes i a position rather than a command id.
        GetMenuItemInfoW(menu, UINT(i), TRUE, &info);
        ExeResources::MenuItem& item = items.emplace_back();
        item.text = Narrow(text);
        item.command = info.wID;
        item.bSeparator = (info.fType & MFT_SEPARATOR) != 0;
        popups.push_back(info.hSubMenu);
    }
    return items;
}

std::vector<ExeResources::Popup> ExeResources::MenuOf(unsigned id) const
{
    HMENU bar = LoadMenuW(Handle(m_module), MAKEINTRESOURCEW(id));
    if (!bar)
        return {};
    std::vector<HMENU> submenus;
    std::vector<Popup> popups;
    for (const MenuItem& top : ItemsOf(bar, submenus)) {
        Popup& popup = popups.emplace_back();
        popup.text = top.text;
        std::vector<HMENU> none;
        // ItemsOf has filled submenus before the first pass, so the second top item, with
        // popups.size() at 2, takes submenus[1]. Handles of deeper menus land in none and aren't
        // followed.
        if (HMENU sub = submenus[popups.size() - 1])
            popup.items = ItemsOf(sub, none);
    }
    // Destroys the submenus along with the bar, so it has to come after their items are read.
    DestroyMenu(bar);
    return popups;
}

std::vector<ExeResources::Accelerator> ExeResources::AcceleratorsOf(unsigned id) const
{
    HACCEL table = LoadAcceleratorsW(Handle(m_module), MAKEINTRESOURCEW(id));
    if (!table)
        return {};
    // With a null buffer the call only returns the number of entries, which sizes the vector for
    // the second call.
    std::vector<ACCEL> entries(std::size_t(CopyAcceleratorTableW(table, nullptr, 0)));
    CopyAcceleratorTableW(table, entries.data(), int(entries.size()));
    DestroyAcceleratorTable(table);
    std::vector<Accelerator> out;
    for (const ACCEL& a : entries) {
        Accelerator& made = out.emplace_back();
        // Ctrl+Shift, for example, gives 1 | 2 = 3.
        made.modifiers = (a.fVirt & FCONTROL ? 1 : 0) | (a.fVirt & FSHIFT ? 2 : 0) | (a.fVirt & FALT ? 4 : 0);
        made.bVirtualKey = (a.fVirt & FVIRTKEY) != 0;
        made.key = a.key;
        made.command = a.cmd;
    }
    return out;
}

bool ExeResources::StringOf(unsigned id, std::string& text) const
{
    const wchar_t* start = nullptr;
    // With no buffer the call hands out the table's own text and its length.
    const int length = LoadStringW(Handle(m_module), id, reinterpret_cast<LPWSTR>(&start), 0);
    // An empty entry has length 0 too, so it counts as absent; text is left untouched.
    if (length <= 0 || !start)
        return false;
    text = Narrow(std::wstring_view(start, std::size_t(length)));
    return true;
}

FileVersion::FileVersion(const std::string& path)
{
    const std::wstring name = Widen(path);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(name.c_str(), &ignored);
    if (size == 0)
        return;
    m_block.resize(size);
    // Emptying the block after a failed read makes Found() false.
    if (!GetFileVersionInfoW(name.c_str(), 0, size, m_block.data()))
        m_block.clear();
}

std::vector<std::uint32_t> FileVersion::Fixed() const
{
    void* found = nullptr;
    UINT size = 0;
    if (!VerQueryValueW(m_block.data(), L"\\", &found, &size) || size < sizeof(VS_FIXEDFILEINFO))
        return {};
    const auto* f = static_cast<const VS_FIXEDFILEINFO*>(found);
    return {f->dwFileVersionMS, f->dwFileVersionLS, f->dwProductVersionMS, f->dwProductVersionLS,
            f->dwFileFlagsMask, f->dwFileFlags,     f->dwFileOS,           f->dwFileType,
            f->dwFileSubtype};
}

std::vector<std::uint16_t> FileVersion::Translation() const
{
    void* found = nullptr;
    UINT size = 0;
    if (!VerQueryValueW(m_block.data(), L"\\VarFileInfo\\Translation", &found, &size))
        return {};
    const auto* words = static_cast<const std::uint16_t*>(found);
    // The size is in bytes here: one language and code page pair is 4 bytes, so 2 words.
    return {words, words + size / 2};
}

bool FileVersion::Value(const std::string& table, const std::string& name, std::string& text) const
{
    void* found = nullptr;
    UINT size = 0;
    const std::wstring query = Widen("\\StringFileInfo\\" + table + "\\" + name);
    if (!VerQueryValueW(m_block.data(), query.c_str(), &found, &size))
        return false;
    // The size counts characters, the ending zero included.
    std::wstring_view value(static_cast<const wchar_t*>(found), size);
    // The emptiness check comes first because back() on an empty view is undefined.
    if (!value.empty() && value.back() == L'\0')
        value.remove_suffix(1);
    text = Narrow(value);
    return true;
}
