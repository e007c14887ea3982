// tavelo.exe's Windows resources, loaded by the system under Wine, against
// the tables the program reads: what windres compiled is what the program
// means. usage: resources_wine_test TAVELO_EXE [gtest options]
#include "res/Resource.h"
#include "res/Resources.h"
#include "tests/win32/ExeResources.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace {

// Set by main before the tests run, since each fixture opens the file named here as it is
// constructed.
std::string g_exe;

using Bytes = std::span<const std::uint8_t>;
// Neither reader checks bounds, so callers make sure beforehand that the bytes are there.
unsigned Le16(Bytes b, std::size_t at) { return b[at] | b[at + 1] << 8; }
std::uint32_t Le32(Bytes b, std::size_t at) { return Le16(b, at) | std::uint32_t(Le16(b, at + 2)) << 16; }

// The language identifier of Japanese as spoken in Japan; it returns as the first half of the
// version block's key 041103a4.
constexpr unsigned kJapanese = 0x0411;

class ExeTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests below can use exe
    // without asking again whether it loaded.
    void SetUp() override { ASSERT_TRUE(exe.Loaded()) << g_exe; }
    ExeResources exe{g_exe};
};

// Compares the whole list of languages, so a second language beside the Japanese one fails just as
// a missing resource does.
TEST_F(ExeTest, EveryResourceIsJapaneseOnly)
{
    using T = ExeResources;
    // Strings are stored in blocks of 16, and block id / 16 + 1 holds string id: 57344 is in block
    // 3585.
    const std::pair<T::Type, unsigned> resources[]{
        {T::Menu, IDR_MAINFRAME},         {T::Accelerators, IDR_MAINFRAME}, {T::Dialog, IDD_ABOUTBOX},
        {T::String, IDR_MAINFRAME / 16 + 1}, {T::String, 57344 / 16 + 1},    {T::Version, 1},
        {T::GroupIcon, IDR_MAINFRAME},    {T::GroupIcon, IDI_DOCUMENT},     {T::Bitmap, IDB_TITLE},
        {T::Bitmap, IDB_TITLE_MASK},      {T::Bitmap, IDB_BANNER},          {T::Bitmap, IDB_BANNER_MASK},
    };
    for (const auto& [type, id] : resources)
        EXPECT_EQ(exe.Languages(type, id), std::vector<unsigned>{kJapanese}) << "type " << type << " id " << id;
}

TEST_F(ExeTest, MenuAsTheTableHasIt)
{
    const std::vector<ExeResources::Popup> menu = exe.MenuOf(IDR_MAINFRAME);
    const std::span<const res::MenuPopup> table = res::MainMenu();
    // The sizes are asserted, not just expected, because the loops index both lists by the table's
    // positions.
    ASSERT_EQ(menu.size(), table.size());
    for (std::size_t p = 0; p < table.size(); ++p) {
        EXPECT_EQ(menu[p].text, table[p].text);
        ASSERT_EQ(menu[p].items.size(), table[p].items.size()) << table[p].text;
        for (std::size_t i = 0; i < table[p].items.size(); ++i) {
            const res::MenuItem& want = table[p].items[i];
            const ExeResources::MenuItem& got = menu[p].items[i];
            // An empty text in the table marks a separator.
            EXPECT_EQ(got.bSeparator, want.text.empty()) << table[p].text << " item " << i;
            EXPECT_EQ(got.text, want.text) << table[p].text << " item " << i;
            EXPECT_EQ(got.command, want.command) << table[p].text << " item " << i;
        }
    }
    ASSERT_FALSE(menu.empty());
    ASSERT_FALSE(menu[0].items.empty());
    EXPECT_TRUE(menu[0].items[0].bSeparator) << "the File menu begins with a separator";
}

// Entries are compared by position, so the order has to agree as well as the contents.
TEST_F(ExeTest, AcceleratorsAsTheTableHasThem)
{
    const std::vector<ExeResources::Accelerator> got = exe.AcceleratorsOf(IDR_MAINFRAME);
    const std::span<const res::Accelerator> table = res::MainAccelerators();
    ASSERT_EQ(got.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Every entry has to be a virtual key; otherwise the system would read its key as a
        // character code.
        EXPECT_TRUE(got[i].bVirtualKey) << "entry " << i;
        EXPECT_EQ(got[i].modifiers, table[i].modifiers) << "entry " << i;
        EXPECT_EQ(got[i].key, unsigned(table[i].key)) << "entry " << i;
        EXPECT_EQ(got[i].command, table[i].command) << "entry " << i;
    }
}

TEST_F(ExeTest, StringsAsTheTableHasThemAndNoOthers)
{
    for (const res::StringEntry& entry : res::Strings()) {
        std::string text;
        ASSERT_TRUE(exe.StringOf(entry.id, text)) << entry.id;
        EXPECT_EQ(text, entry.text) << entry.id;
    }
    // 57345 shares block 3585 with 57344, so here the block exists and only its slot is empty.
    // That has to count as no string, not as an empty one.
    for (unsigned missing : {100u, 129u, 57345u}) {
        std::string text;
        EXPECT_FALSE(exe.StringOf(missing, text)) << missing;
    }
}

// The extended dialog template, read field by field.
class TemplateReader {
public:
    // Keeps only a view, so the bytes have to outlive the reader.
    explicit TemplateReader(Bytes bytes) : m_bytes(bytes) {}
    // Past the end it gives 0 and stays where it is. A truncated template therefore ends Text's
    // loop and shows up as failed comparisons, not as a read out of bounds.
    unsigned Word() { return m_at + 2 <= m_bytes.size() ? (m_at += 2, Le16(m_bytes, m_at - 2)) : 0; }
    std::uint32_t Dword() { return Word() | std::uint32_t(Word()) << 16; }
    // Goes through 16 signed bits, so that 0xFFFF comes out as -1 and not 65535.
    int Short() { return std::int16_t(Word()); }
    // A name or an ordinal: text, or "#N".
    std::string NameOrOrdinal()
    {
        // Looks at the word without consuming it: 0xFFFF announces an ordinal in the next word,
        // while anything else is already the first character of a text. A single 0 word thus gives
        // an empty string.
        if (m_at + 2 <= m_bytes.size() && Le16(m_bytes, m_at) == 0xFFFF) {
            Word();
            return "#" + std::to_string(Word());
        }
        return Text();
    }
    // Reads up to and including the terminating zero, leaving the position at the next field. For
    // example, the unit 0x30A2 becomes the three bytes E3 82 A2.
    std::string Text()
    {
        std::string out;
        while (unsigned c = Word()) {
            // UTF-8 of one UTF-16 unit; the dialog's texts have no pairs.
            if (c < 0x80) {
                out += char(c);
            } else if (c < 0x800) {
                out += char(0xC0 | c >> 6);
                out += char(0x80 | (c & 0x3F));
            } else {
                out += char(0xE0 | c >> 12);
                out += char(0x80 | (c >> 6 & 0x3F));
                out += char(0x80 | (c & 0x3F));
            }
        }
        return out;
    }
    // Rounds up to a multiple of 4 counted from the template's start: 30 becomes 32, and 32 stays.
    void Align() { m_at = (m_at + 3) & ~std::size_t(3); }
    // Tests with >= because Align can step beyond the last byte.
    bool Done() const { return m_at >= m_bytes.size(); }

private:
    Bytes m_bytes;
    std::size_t m_at = 0;
};

// The reads follow the template's layout exactly. Each one moves the position, so a field skipped
// or read at the wrong width would spoil all the comparisons after it.
TEST_F(ExeTest, AboutDialogIsTheTableAsAnExtendedTemplate)
{
    // These names are macros in windows.h, so the declarations compile only as long as no header
    // brings it in.
    constexpr std::uint32_t WS_POPUP = 0x80000000, WS_CAPTION = 0x00C00000, WS_SYSMENU = 0x00080000;
    constexpr std::uint32_t DS_MODALFRAME = 0x80, DS_SETFONT = 0x40, DS_FIXEDSYS = 0x08;
    constexpr std::uint32_t WS_CHILD = 0x40000000, WS_VISIBLE = 0x10000000, WS_GROUP = 0x00020000,
                            WS_TABSTOP = 0x00010000;
    constexpr std::uint32_t SS_ICON = 0x03, SS_NOPREFIX = 0x80, BS_DEFPUSHBUTTON = 0x01;

    const std::vector<std::uint8_t> bytes = exe.Data(ExeResources::Dialog, IDD_ABOUTBOX);
    ASSERT_FALSE(bytes.empty());
    TemplateReader t(bytes);
    EXPECT_EQ(t.Word(), 1u) << "version";
    EXPECT_EQ(t.Word(), 0xFFFFu) << "extended";
    t.Dword(); // help id
    t.Dword(); // extended style
    // DS_SETFONT also decides the layout: only with it do the size, weight, style and font name
    // follow the caption.
    EXPECT_EQ(t.Dword(), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS);
    const res::DialogTemplate& d = res::AboutDialog();
    const unsigned count = t.Word();
    ASSERT_EQ(count, d.controls.size());
    EXPECT_EQ(t.Short(), d.x);
    EXPECT_EQ(t.Short(), d.y);
    EXPECT_EQ(t.Short(), d.cx);
    EXPECT_EQ(t.Short(), d.cy);
    EXPECT_EQ(t.NameOrOrdinal(), "") << "menu";
    EXPECT_EQ(t.NameOrOrdinal(), "") << "class";
    EXPECT_EQ(t.Text(), d.caption);
    EXPECT_EQ(int(t.Word()), d.fontPoints);
    EXPECT_EQ(t.Word(), 0u) << "weight: normal";
    // Two bytes read as one word: italic is the low byte, 0, and the character set the high byte,
    // 1, which makes 0x0100.
    EXPECT_EQ(t.Word(), 1u << 8) << "not italic, default character set";
    EXPECT_EQ(t.Text(), d.fontName);

    for (const res::DialogControl& c : d.controls) {
        // Each control starts on a 4-byte boundary, while the texts before it may end on any even
        // offset.
        t.Align();
        t.Dword(); // help id
        t.Dword(); // extended style
        const std::uint32_t style = t.Dword();
        EXPECT_EQ(t.Short(), c.x);
        EXPECT_EQ(t.Short(), c.y);
        EXPECT_EQ(t.Short(), c.cx);
        EXPECT_EQ(t.Short(), c.cy);
        // The extended template has 32-bit ids; the signed cast lets 0xFFFFFFFF equal an id of -1.
        EXPECT_EQ(std::int32_t(t.Dword()), c.id);
        const std::string windowClass = t.NameOrOrdinal();
        const std::string text = t.NameOrOrdinal();
        // A count of extra bytes; the next control is read directly after it, which holds for a
        // count of 0.
        t.Word(); // creation data
        switch (c.kind) {
        case res::DialogControl::Kind::Icon:
            // Predefined window classes are stored as ordinals: 130 is a static and 128 a button.
            EXPECT_EQ(windowClass, "#130") << "a static";
            EXPECT_EQ(style & 0x1F, SS_ICON);
            EXPECT_EQ(text, "#" + std::to_string(c.iconId));
            break;
        case res::DialogControl::Kind::StaticText:
            EXPECT_EQ(windowClass, "#130") << c.text;
            // The low five bits hold the kind of static. They are in the mask but not in the
            // expected value, so the kind has to be 0, left-aligned text.
            EXPECT_EQ(style & (0x1F | SS_NOPREFIX | WS_GROUP), SS_NOPREFIX | WS_GROUP) << c.text;
            EXPECT_EQ(text, c.text);
            break;
        case res::DialogControl::Kind::DefaultButton:
            EXPECT_EQ(windowClass, "#128") << "a button";
            EXPECT_EQ(style & (0x0F | WS_GROUP | WS_TABSTOP), BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP);
            EXPECT_EQ(text, c.text);
            break;
        }
        EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE) << text;
    }
    // Bytes left over would mean that the template holds more than the table describes.
    EXPECT_TRUE(t.Done());
}

// Each image of the group is the .ico file's image of the same place, with
// the same directory entry.
TEST_F(ExeTest, IconGroupsHoldTheIcoFilesImages)
{
    for (const auto& [id, images] : {std::pair{IDR_MAINFRAME, 9u}, std::pair{IDI_DOCUMENT, 2u}}) {
        const Bytes ico = res::Icon(id);
        const std::vector<std::uint8_t> group = exe.Data(ExeResources::GroupIcon, id);
        ASSERT_GE(group.size(), 6u) << id;
        ASSERT_EQ(Le16(group, 4), Le16(ico, 4)) << id;
        EXPECT_EQ(Le16(group, 4), images) << id;
        for (unsigned i = 0; i < images; ++i) {
            // Both directories have a 6-byte header, but a group entry takes 14 bytes and a file
            // entry 16, so image 1 is at 20 and 22. The first 12 bytes agree; then the group has a
            // 2-byte resource id where the file has a 4-byte offset.
            const std::size_t g = 6 + 14 * i, f = 6 + 16 * i;
            ASSERT_LE(g + 14, group.size());
            for (std::size_t k = 0; k < 12; ++k)
                EXPECT_EQ(group[g + k], ico[f + k]) << "icon " << id << " image " << i << " entry byte " << k;
            const std::vector<std::uint8_t> image = exe.Data(ExeResources::Icon, Le16(group, g + 12));
            const std::uint32_t offset = Le32(ico, f + 12), size = Le32(ico, f + 8);
            EXPECT_EQ(image, std::vector<std::uint8_t>(ico.begin() + offset, ico.begin() + offset + size))
                << "icon " << id << " image " << i;
        }
    }
}

TEST_F(ExeTest, BitmapsAreTheBmpFilesWithoutTheirFileHeader)
{
    for (unsigned id : {IDB_TITLE, IDB_TITLE_MASK, IDB_BANNER, IDB_BANNER_MASK}) {
        const Bytes bmp = res::Bitmap(id);
        ASSERT_GT(bmp.size(), 14u) << id;
        // A bitmap resource starts at the info header, so the 14 bytes of the .bmp file header are
        // left out of the comparison.
        EXPECT_EQ(exe.Data(ExeResources::Bitmap, id), std::vector<std::uint8_t>(bmp.begin() + 14, bmp.end())) << id;
    }
}

TEST(Version, BlockAsTheTableHasIt)
{
    const FileVersion version(g_exe);
    ASSERT_TRUE(version.Found()) << g_exe;
    constexpr std::uint32_t VOS__WINDOWS32 = 4, VFT_APP = 1;
    EXPECT_EQ(version.Fixed(), (std::vector<std::uint32_t>{0x00010000, 0x00000001, 0x00010000, 0x00000001, 0x3F, 0,
                                                           VOS__WINDOWS32, VFT_APP, 0}));
    // Language and code page 932; written in hex they form the key 041103a4 used for the strings
    // below.
    EXPECT_EQ(version.Translation(), (std::vector<std::uint16_t>{0x0411, 0x03A4}));
    const res::VersionInfo& v = res::Version();
    const std::pair<const char*, std::string_view> strings[]{
        {"CompanyName", v.companyName},       {"FileDescription", v.fileDescription},
        {"FileVersion", v.fileVersion},       {"InternalName", v.internalName},
        {"LegalCopyright", v.legalCopyright}, {"OriginalFilename", v.originalFilename},
        {"ProductName", v.productName},       {"ProductVersion", v.productVersion},
    };
    for (const auto& [name, value] : strings) {
        std::string text;
        ASSERT_TRUE(version.Value("041103a4", name, text)) << name;
        EXPECT_EQ(text, value) << name;
    }
    EXPECT_EQ(v.fileDescription, "Animation work ") << "the trailing blank is kept";
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come first: it takes the gtest options out of argv, so that the count below sees only
    // the program's own argument.
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: resources_wine_test TAVELO_EXE\n");
        return 2;
    }
    g_exe = argv[1];
    return RUN_ALL_TESTS();
}
