/*
 * Turns the program's resource tables into one text that windres can compile. Write() joins the
 * sections built by the private methods, each of which walks one table from res:: and returns
 * finished statements. Text from the tables passes through Quoted, while numbers and ids are
 * written in decimal. Files() is the one section with an effect outside the string: it also puts
 * the icon and bitmap data on disk. A failure there leaves as an exception, so the caller gets no
 * text at all.
 */
#include "tools/rcgen/ResourceScript.h"

#include "res/Resource.h"
#include "res/Resources.h"

#include <cstdint>
#include <fstream>
#include <span>
#include <stdexcept>

namespace {

// A string as the script writes it: quoted, with the escapes windres reads.
std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        // Inside a script string a quote is written twice, so a"b comes out as "a""b"; a single
        // one would end the string early.
        case '"': out += "\"\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        // Bytes of multi-byte characters pass through unchanged, which relies on the UTF-8 code
        // page that Write() declares at the top of the script.
        default: out += c;
        }
    }
    return out + "\"";
}

// "1.0.0.1" as the fixed part's "1,0,0,1".
std::string Numbers(std::string_view version)
{
    // Only dots are replaced; anything else in the version goes into the statement as it is,
    // without quotes, so the text must be plain dotted numbers.
    std::string out(version);
    for (char& c : out) {
        if (c == '.')
            c = ',';
    }
    return out;
}

// Empty data is refused before the stream is opened, so a file already at that path is not
// truncated. The stream itself does not throw: a failed open or write leaves it in a failed state,
// which the one test after the flush picks up.
void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    if (bytes.empty())
        throw std::runtime_error("no data for " + path.string());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

std::string ResourceScript::Write() const
{
    // The code page and LANGUAGE lines must come before the resources they govern. C++ does not
    // fix the order in which the section methods are called, only the order of their text, so no
    // section may depend on another having run.
    return "// Made at build time from res/Resources.cpp; not edited by hand.\n"
           "#pragma code_page(65001)\n"
           "#include <windows.h>\n"
           "\n"
           "LANGUAGE LANG_JAPANESE, SUBLANG_DEFAULT\n\n" +
           Menu() + Accelerators() + Dialog() + StringTable() + Version() + Files();
}

std::string ResourceScript::Menu() const
{
    std::string out = std::to_string(IDR_MAINFRAME) + " MENU\nBEGIN\n";
    for (const res::MenuPopup& popup : res::MainMenu()) {
        out += "    POPUP " + Quoted(popup.text) + "\n    BEGIN\n";
        for (const res::MenuItem& item : popup.items) {
            // An item without text is a separator, and its command is ignored.
            if (item.text.empty())
                out += "        MENUITEM SEPARATOR\n";
            else
                out += "        MENUITEM " + Quoted(item.text) + ", " + std::to_string(item.command) + "\n";
        }
        out += "    END\n";
    }
    return out + "END\n\n";
}

std::string ResourceScript::Accelerators() const
{
    std::string out = std::to_string(IDR_MAINFRAME) + " ACCELERATORS\nBEGIN\n";
    for (const res::Accelerator& a : res::MainAccelerators()) {
        // The key is written as a number, and VIRTKEY makes it a virtual-key code instead of a
        // character. Key 83 with command 7, Ctrl and Shift gives "83, 7, VIRTKEY, CONTROL, SHIFT,
        // NOINVERT".
        out += "    " + std::to_string(a.key) + ", " + std::to_string(a.command) + ", VIRTKEY";
        if (a.modifiers & res::Accelerator::Ctrl)
            out += ", CONTROL";
        if (a.modifiers & res::Accelerator::Shift)
            out += ", SHIFT";
        if (a.modifiers & res::Accelerator::Alt)
            out += ", ALT";
        out += ", NOINVERT\n";
    }
    return out + "END\n\n";
}

std::string ResourceScript::Dialog() const
{
    const res::DialogTemplate& d = res::AboutDialog();
    const auto place = [](int x, int y, int cx, int cy) {
        return std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(cx) + ", " + std::to_string(cy);
    };
    std::string out = std::to_string(IDD_ABOUTBOX) + " DIALOGEX " + place(d.x, d.y, d.cx, d.cy) + "\n" +
                      "STYLE DS_SETFONT | DS_MODALFRAME | DS_FIXEDSYS | WS_POPUP | WS_CAPTION | WS_SYSMENU\n" +
                      "CAPTION " + Quoted(d.caption) + "\n" + "FONT " + std::to_string(d.fontPoints) + ", " +
                      Quoted(d.fontName) + ", 0, 0, 0x1\nBEGIN\n";
    for (const res::DialogControl& c : d.controls) {
        // The id and rectangle in the order LTEXT and DEFPUSHBUTTON share; CONTROL puts class and
        // style between the two, so the icon case builds its own.
        const std::string where = std::to_string(c.id) + ", " + place(c.x, c.y, c.cx, c.cy);
        switch (c.kind) {
        case res::DialogControl::Kind::Icon:
            // windres leaves an ICON statement's size out; the control
            // statement keeps it. Class 130 is the static control's
            // ordinal, which windres does not make of its name.
            out += "    CONTROL " + std::to_string(c.iconId) + ", " + std::to_string(c.id) + ", 130, SS_ICON, " +
                   place(c.x, c.y, c.cx, c.cy) + "\n";
            break;
        case res::DialogControl::Kind::StaticText:
            // windres puts a given style in place of the defaults, not beside them.
            out += "    LTEXT " + Quoted(c.text) + ", " + where + ", SS_NOPREFIX | WS_GROUP\n";
            break;
        case res::DialogControl::Kind::DefaultButton:
            out += "    DEFPUSHBUTTON " + Quoted(c.text) + ", " + where + ", WS_GROUP\n";
            break;
        }
    }
    return out + "END\n\n";
}

std::string ResourceScript::StringTable() const
{
    std::string out = "STRINGTABLE\nBEGIN\n";
    for (const res::StringEntry& entry : res::Strings())
        out += "    " + std::to_string(entry.id) + ", " + Quoted(entry.text) + "\n";
    return out + "END\n\n";
}

std::string ResourceScript::Version() const
{
    // The res:: is needed: a bare Version() here would call this method again.
    const res::VersionInfo& v = res::Version();
    const std::pair<const char*, std::string_view> strings[]{
        {"CompanyName", v.companyName},         {"FileDescription", v.fileDescription},
        {"FileVersion", v.fileVersion},         {"InternalName", v.internalName},
        {"LegalCopyright", v.legalCopyright},   {"OriginalFilename", v.originalFilename},
        {"ProductName", v.productName},         {"ProductVersion", v.productVersion},
    };
    // The numeric versions and the quoted ones below come from the same fields, so the two forms
    // agree. The block name 041103a4 is the Translation pair 0x0411, 0x03A4 run together; change
    // them as one.
    std::string out = "VS_VERSION_INFO VERSIONINFO\n"
                      "FILEVERSION " + Numbers(v.fileVersion) + "\n" +
                      "PRODUCTVERSION " + Numbers(v.productVersion) + "\n" +
                      "FILEFLAGSMASK 0x3F\n"
                      "FILEFLAGS 0x0\n"
                      "FILEOS VOS__WINDOWS32\n"
                      "FILETYPE VFT_APP\n"
                      "FILESUBTYPE 0x0\n"
                      "BEGIN\n"
                      "    BLOCK \"StringFileInfo\"\n    BEGIN\n        BLOCK \"041103a4\"\n        BEGIN\n";
    for (const auto& [name, value] : strings)
        out += std::string("            VALUE \"") + name + "\", " + Quoted(value) + "\n";
    return out + "        END\n    END\n"
                 "    BLOCK \"VarFileInfo\"\n    BEGIN\n        VALUE \"Translation\", 0x0411, 0x03A4\n    END\n"
                 "END\n\n";
}

std::string ResourceScript::Files() const
{
    std::string out;
    for (UINT id : {IDR_MAINFRAME, IDI_DOCUMENT}) {
        // The id is part of the name, so each resource gets its own file: id 7 would give
        // icon-7.ico.
        const std::filesystem::path path = m_folder / ("icon-" + std::to_string(id) + ".ico");
        WriteFile(path, res::Icon(id));
        // generic_string() writes the path with forward slashes, which need no escaping in the
        // script.
        out += std::to_string(id) + " ICON " + Quoted(path.generic_string()) + "\n";
    }
    for (UINT id : {IDB_TITLE, IDB_TITLE_MASK, IDB_BANNER, IDB_BANNER_MASK}) {
        const std::filesystem::path path = m_folder / ("bitmap-" + std::to_string(id) + ".bmp");
        WriteFile(path, res::Bitmap(id));
        out += std::to_string(id) + " BITMAP " + Quoted(path.generic_string()) + "\n";
    }
    return out;
}
