/*
 * Compares the resources built into the program with expected values written out here and with the
 * source files under TAVELO_RES_DIR. Menus, accelerators, strings, dialog and version data are
 * checked field by field. Icons and bitmaps arrive as raw bytes, which the little-endian readers
 * pick apart; ParseIco turns an icon group into decoded images that the icon tests then count and
 * compare. The desktop tests read only from disk. The tests share helpers but no state, so they
 * can run in whatever order.
 */
#include "res/Resources.h"

#include "platform/framework/ResourceTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Bytes = std::span<const std::uint8_t>;

// The readers do not check bounds: the caller must know that all bytes from at onwards that are
// read lie inside the span. Low byte first, so 34 12 gives 0x1234.
unsigned Le16(Bytes b, std::size_t at) { return b[at] | b[at + 1] << 8; }
std::uint32_t Le32(Bytes b, std::size_t at) { return Le16(b, at) | static_cast<std::uint32_t>(Le16(b, at + 2)) << 16; }
// The same 32 bits read as two's complement, so FF FF FF FF gives -1. Bitmap headers need this
// because their height may be negative.
std::int32_t Le32s(Bytes b, std::size_t at) { return static_cast<std::int32_t>(Le32(b, at)); }
std::uint32_t Be32(Bytes b, std::size_t at)
{
    // The first byte is widened before its shift, since a byte of 0x80 or more moved up by 24 does
    // not fit a signed int. The bytes 00 00 01 00 give 256.
    return static_cast<std::uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

std::filesystem::path SourcePath(const std::string& relative) { return std::filesystem::path(TAVELO_RES_DIR) / relative; }

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path)
{
    // A file that cannot be opened reads as an empty vector, not as an error; the bitmap test
    // relies on this for absent pictures. Binary mode keeps line-end bytes from being translated
    // on platforms that do so.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---- menu, accelerators, strings, dialog, version ----

TEST(Menu, PopupsAndItemsInOrder)
{
    using Items = std::vector<std::pair<std::string_view, UINT>>;
    // Order is part of the check, and the rows with no text and command 0 take up a place like the
    // others. Text after a tab is compared too, so a changed shortcut label fails here even if the
    // accelerator table is right.
    const std::vector<std::pair<std::string_view, Items>> expected{
        {"ファイル(&F)",
         {{"", 0},
          {"印刷...\tCtrl+P(&P)", 57607},
          {"印刷プレビュー(&V)", 57609},
          {"プリンタの設定(&R)...", 57606},
          {"", 0},
          {"アプリケーションの終了(&X)", 57665}}},
        {"表示(&V)",
         {{"タイトル表示", 32773},
          {"展開１", 32775},
          {"展開２", 32777},
          {"展開３", 32779},
          {"展開４", 32780},
          {"展開５", 32781},
          {"展開６", 32782},
          {"展開７", 32783}}},
        {"ヘルプ(&H)", {{"バージョン情報 Tavelo(&A)...", 57664}}},
    };

    const auto menu = res::MainMenu();
    // The sizes must be asserted, not just expected: the loop indexes menu by positions of the
    // expected list. The same holds for the items of each popup.
    ASSERT_EQ(menu.size(), expected.size());
    for (std::size_t p = 0; p < expected.size(); ++p) {
        EXPECT_EQ(menu[p].text, expected[p].first);
        const Items& items = expected[p].second;
        ASSERT_EQ(menu[p].items.size(), items.size()) << expected[p].first;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(menu[p].items[i].text, items[i].first) << expected[p].first << " item " << i;
            EXPECT_EQ(menu[p].items[i].command, items[i].second) << expected[p].first << " item " << i;
        }
    }
}

TEST(Accelerators, KeysAndCommandsInOrder)
{
    constexpr int C = res::Accelerator::Ctrl, S = res::Accelerator::Shift, A = res::Accelerator::Alt;
    // Several commands are reached by two keys: 57635 by Ctrl+X and by Shift with 0x2E, for
    // example. Key 0x2D appears twice with different modifiers, 57634 under Ctrl and 57637 under
    // Shift, so modifiers and key only identify an entry together.
    const std::vector<std::tuple<int, int, UINT>> expected{
        {C, 'N', 57600},  {C, 'O', 57601},  {C, 'S', 57603},  {C, 'P', 57607},  {C, 'Z', 57643},
        {C, 'X', 57635},  {C, 'C', 57634},  {C, 'V', 57637},  {A, 0x08, 57643}, {S, 0x2E, 57635},
        {C, 0x2D, 57634}, {S, 0x2D, 57637}, {0, 0x75, 57680}, {S, 0x75, 57681},
    };
    const auto table = res::MainAccelerators();
    ASSERT_EQ(table.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto [modifiers, key, command] = expected[i];
        EXPECT_EQ(table[i].modifiers, modifiers) << "entry " << i;
        EXPECT_EQ(table[i].key, key) << "entry " << i;
        EXPECT_EQ(table[i].command, command) << "entry " << i;
    }
}

TEST(Accelerators, NoKeyIsBoundTwice)
{
    // insert reports false in second when the pair is already there. Modifiers belong to the pair,
    // so 0x2D with Ctrl and 0x2D with Shift do not clash.
    std::set<std::pair<int, int>> seen;
    for (const res::Accelerator& a : res::MainAccelerators())
        EXPECT_TRUE(seen.insert({a.modifiers, a.key}).second) << a.modifiers << "+" << a.key;
}

TEST(Strings, EntriesAndMissingIds)
{
    // The text of 128 is a list of seven fields split by newlines, three of them empty; dropping
    // an empty one would shift those after it. 129 and 57345 lie one above real ids, so a lookup
    // that is off by one fails.
    const std::vector<std::pair<UINT, std::string_view>> cases{
        {128, "Tavelo\n\nTavelo\n\n\nTavelo.Document\nTavelo.Document"},
        {57344, "Tavelo"},
        {0, ""},
        {100, ""}, // asked for when OLE start-up fails; the table has no such text
        {129, ""},
        {57345, ""},
    };
    for (const auto& [id, text] : cases)
        EXPECT_EQ(res::String(id), text) << id;
}

// The framework finds everything by identifier: the menu and accelerators of
// 128 only, the about dialog under 100 only.
TEST(Table, FindsEachResourceUnderItsOwnId)
{
    const ResourceTable& table = res::Table();
    struct Case {
        UINT id;
        bool menu, accelerators, dialog, icon, bitmap;
    };
    // Each id is tried against all five kinds, so a row also says where the id must not be found.
    // 57344 is in none of them, though it does name a string.
    const Case cases[]{
        {128, true, true, false, true, false},   {100, false, false, true, false, false},
        {129, false, false, false, true, false}, {131, false, false, false, false, true},
        {57344, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!table.menu(c.id).empty(), c.menu) << c.id;
        EXPECT_EQ(!table.accelerators(c.id).empty(), c.accelerators) << c.id;
        EXPECT_EQ(table.dialog(c.id) != nullptr, c.dialog) << c.id;
        EXPECT_EQ(!table.icon(c.id).empty(), c.icon) << c.id;
        EXPECT_EQ(!table.bitmap(c.id).empty(), c.bitmap) << c.id;
    }
    // These compare addresses, not contents: the table must hand out the very same storage as the
    // direct accessors. An equal copy would fail.
    EXPECT_EQ(table.menu(128).data(), res::MainMenu().data());
    EXPECT_EQ(table.dialog(100), &res::AboutDialog());
    EXPECT_EQ(table.string(57344), "Tavelo");
}

TEST(AboutDialog, FrameAndFont)
{
    const res::DialogTemplate& d = res::AboutDialog();
    EXPECT_EQ(d.caption, "バージョン情報 Tavelo");
    // Tying the four numbers into tuples compares them in one step, in the order x, y, cx, cy.
    EXPECT_EQ(std::tie(d.x, d.y, d.cx, d.cy), std::make_tuple(0, 0, 235, 55));
    EXPECT_EQ(d.fontName, "MS UI Gothic");
    EXPECT_EQ(d.fontPoints, 9);
}

TEST(AboutDialog, ControlsInTemplateOrder)
{
    using Kind = res::DialogControl::Kind;
    struct Expected {
        Kind kind;
        UINT iconId;
        int x, y, cx, cy, id;
    };
    // iconId is compared only for the Icon row, so the 0 in the other rows is never looked at. The
    // id -1 is shared by three controls, so controls are told apart by position.
    const std::array<Expected, 4> expected{{
        {Kind::Icon, 128, 11, 17, 20, 20, -1},
        {Kind::StaticText, 0, 40, 10, 119, 8, -1},
        {Kind::StaticText, 0, 40, 25, 119, 8, -1},
        {Kind::DefaultButton, 0, 178, 7, 50, 16, 1},
    }};
    const auto controls = res::AboutDialog().controls;
    ASSERT_EQ(controls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const res::DialogControl& c = controls[i];
        const Expected& e = expected[i];
        EXPECT_EQ(c.kind, e.kind) << "control " << i;
        EXPECT_EQ(std::tie(c.x, c.y, c.cx, c.cy), std::tie(e.x, e.y, e.cx, e.cy)) << "control " << i;
        EXPECT_EQ(c.id, e.id) << "control " << i;
        if (e.kind == Kind::Icon) {
            EXPECT_EQ(c.iconId, e.iconId);
        }
        // Every control must lie inside the dialog.
        EXPECT_LE(c.x + c.cx, res::AboutDialog().cx) << "control " << i;
        // The lowest edge is the icon's, 17 + 20 = 37 of 55; the rightmost is the button's, 178 +
        // 50 = 228 of 235. Moving or enlarging a control has only that much room.
        EXPECT_LE(c.y + c.cy, res::AboutDialog().cy) << "control " << i;
    }
    EXPECT_EQ(controls[1].text, "Tavelo Version 1.0");
    // Only the presence of this text is checked, so its wording can change without touching the
    // test.
    EXPECT_FALSE(controls[2].text.empty());
    EXPECT_EQ(controls[3].text, "OK");
    // The icon the dialog shows must exist.
    EXPECT_FALSE(res::Icon(controls[0].iconId).empty());
}

TEST(Version, Strings)
{
    const res::VersionInfo& v = res::Version();
    EXPECT_EQ(v.fileVersion, "1.0.0.1");
    EXPECT_EQ(v.productVersion, "1.0.0.1");
    // The space at the end is part of the expected value; trimming it in the resource breaks the
    // test.
    EXPECT_EQ(v.fileDescription, "Animation work ");
    EXPECT_EQ(v.internalName, "Tavelo.exe");
    EXPECT_EQ(v.originalFilename, "Tavelo.exe");
    EXPECT_EQ(v.productName, "Tavelo");
    EXPECT_FALSE(v.companyName.empty());
    EXPECT_FALSE(v.legalCopyright.empty());
}

// ---- icons ----

struct RGB8 {
    int r, g, b;
    // Comparing whole pixel vectors, as the test of depths does, needs this operator.
    friend bool operator==(RGB8, RGB8) = default;
};

struct IconImage {
    int width = 0, height = 0, bpp = 0;
    std::vector<RGB8> pixels;       // top row first
    // Runs parallel to pixels: both hold width * height entries, and pixel (x, y) is at y * width
    // + x in each.
    std::vector<bool> transparent;  // from the AND mask
};

// Checks the structure of a .ico file and decodes every image; fails the
// test (and returns what it has) on the first inconsistency.
std::vector<IconImage> ParseIco(Bytes ico)
{
    std::vector<IconImage> images;
    EXPECT_GE(ico.size(), 6u);
    // ASSERT macros return without a value and cannot be used in a function that returns one.
    // Hence the pattern here: EXPECT records the failure, and a plain if leaves before bytes out
    // of range are read.
    if (ico.size() < 6)
        return images;
    EXPECT_EQ(Le16(ico, 0), 0u);
    EXPECT_EQ(Le16(ico, 2), 1u) << "not an icon resource";
    const unsigned count = Le16(ico, 4);
    // A 6-byte header is followed by 16 bytes per image, so nine images need 150 bytes before the
    // first picture.
    EXPECT_GE(ico.size(), 6 + 16 * count);
    if (ico.size() < 6 + 16 * count)
        return images;

    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t e = 6 + 16 * i;
        IconImage image;
        // The size is stored in one byte, which cannot hold 256; 0 stands for it.
        image.width = ico[e] == 0 ? 256 : ico[e];
        image.height = ico[e + 1] == 0 ? 256 : ico[e + 1];
        image.bpp = static_cast<int>(Le16(ico, e + 6));
        const unsigned colours = ico[e + 2];
        const std::size_t size = Le32(ico, e + 8);
        const std::size_t offset = Le32(ico, e + 12);
        // The colour count is a single byte too: 16 fits, while the 256 colours of an 8-bit image
        // do not and are written as 0, as for 24-bit ones.
        EXPECT_EQ(colours, image.bpp == 4 ? 16u : 0u) << "entry " << i;
        EXPECT_EQ(Le16(ico, e + 4), 1u) << "planes, entry " << i;
        EXPECT_LE(offset + size, ico.size()) << "entry " << i;
        // Must come before subspan, whose behaviour is undefined when the range runs past the end.
        if (offset + size > ico.size())
            return images;
        ranges.emplace_back(offset, offset + size);

        const Bytes dib = ico.subspan(offset, size);
        EXPECT_EQ(Le32(dib, 0), 40u) << "header size, entry " << i;
        EXPECT_EQ(Le32s(dib, 4), image.width) << "entry " << i;
        // The header's height covers the colour rows and the mask rows together, so a picture 48
        // high says 96.
        EXPECT_EQ(Le32s(dib, 8), 2 * image.height) << "entry " << i;
        EXPECT_EQ(Le16(dib, 12), 1u) << "entry " << i;
        EXPECT_EQ(static_cast<int>(Le16(dib, 14)), image.bpp) << "entry " << i;
        EXPECT_EQ(Le32(dib, 16), 0u) << "compression, entry " << i;

        const std::size_t paletteSize = image.bpp <= 8 ? std::size_t{1} << image.bpp : 0;
        // Rows are padded to whole 4-byte units. A 48-pixel mask row needs 6 bytes but takes (48 +
        // 31) / 32 * 4 = 8.
        const std::size_t xorStride = (image.width * image.bpp + 31) / 32 * 4;
        const std::size_t andStride = (image.width + 31) / 32 * 4;
        // Header, palette, colour rows and mask rows follow each other. For 32 x 32 at 4 bits the
        // colours start at 40 + 64 = 104, the mask at 104 + 16 * 32 = 616, and the whole is 616 +
        // 4 * 32 = 744 bytes.
        const std::size_t xorAt = 40 + 4 * paletteSize;
        const std::size_t andAt = xorAt + xorStride * image.height;
        EXPECT_EQ(size, andAt + andStride * image.height) << "image size, entry " << i;
        // The pixel loops index dib without further checks, so an image whose size differs from
        // the computed one must not reach them.
        if (size != andAt + andStride * image.height)
            return images;

        for (int y = 0; y < image.height; ++y) {
            const std::size_t row = image.height - 1 - y; // stored bottom-up
            for (int x = 0; x < image.width; ++x) {
                RGB8 c{};
                const std::size_t at = xorAt + row * xorStride;
                if (image.bpp == 24) {
                    // Colours are stored blue, green, red, hence the reversed offsets; palette
                    // entries below use the same order with a fourth byte that is skipped.
                    c = {dib[at + 3 * x + 2], dib[at + 3 * x + 1], dib[at + 3 * x]};
                } else {
                    // At 4 bits two pixels share a byte, the left one in the high half: 0x3A gives
                    // index 3 for even x and 10 for odd x.
                    const unsigned index = image.bpp == 8 ? dib[at + x] : (dib[at + x / 2] >> (x % 2 ? 0 : 4)) & 15;
                    const std::size_t p = 40 + 4 * index;
                    c = {dib[p + 2], dib[p + 1], dib[p]};
                }
                image.pixels.push_back(c);
                // The leftmost pixel is the highest bit of its mask byte. For x = 10 that is byte
                // 1, shifted down by 5.
                image.transparent.push_back((dib[andAt + row * andStride + x / 8] >> (7 - x % 8)) & 1);
            }
        }
        images.push_back(std::move(image));
    }

    // Sorted by start, overlapping ranges show up between neighbours, so one pass is enough.
    // Ranges may touch, and gaps between them are allowed.
    std::sort(ranges.begin(), ranges.end());
    for (std::size_t i = 1; i < ranges.size(); ++i)
        EXPECT_LE(ranges[i - 1].second, ranges[i].first) << "image data overlaps";
    return images;
}

std::multiset<std::tuple<int, int, int>> Formats(const std::vector<IconImage>& images)
{
    // A multiset ignores the order of the images but keeps repeats, so a format stored twice does
    // not pass as one.
    std::multiset<std::tuple<int, int, int>> formats;
    for (const IconImage& image : images)
        formats.insert({image.width, image.height, image.bpp});
    return formats;
}

std::map<std::tuple<int, int, int>, int> CountColours(const IconImage& image)
{
    // Transparent pixels are left out, whatever colour is stored beneath the mask. The counts
    // therefore add up to the number of opaque pixels.
    std::map<std::tuple<int, int, int>, int> counts;
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        if (!image.transparent[i])
            ++counts[{image.pixels[i].r, image.pixels[i].g, image.pixels[i].b}];
    }
    return counts;
}

TEST(Icons, MainGroupHoldsNineImages)
{
    const auto images = ParseIco(res::Icon(128));
    std::multiset<std::tuple<int, int, int>> expected;
    for (int size : {48, 32, 16}) {
        for (int bpp : {4, 8, 24})
            expected.insert({size, size, bpp});
    }
    EXPECT_EQ(Formats(images), expected);
}

TEST(Icons, DocumentGroupHoldsTwoImages)
{
    const auto images = ParseIco(res::Icon(129));
    EXPECT_EQ(Formats(images), (std::multiset<std::tuple<int, int, int>>{{32, 32, 4}, {16, 16, 4}}));
}

TEST(Icons, MainImagesAreMostlyOpaqueAndColouredByDepth)
{
    for (const IconImage& image : ParseIco(res::Icon(128))) {
        SCOPED_TRACE(std::to_string(image.width) + "x" + std::to_string(image.height) + "@" + std::to_string(image.bpp));
        const auto counts = CountColours(image);
        int opaque = 0;
        for (const auto& [colour, n] : counts)
            opaque += n;
        // More than half must be opaque: at 16 x 16 that means at least 129 of 256 pixels.
        EXPECT_GT(opaque, image.width * image.height / 2);

        if (image.bpp == 4) {
            // The 16-colour pictures use the standard yellow and olive.
            EXPECT_TRUE(counts.contains({255, 255, 0}));
            EXPECT_TRUE(counts.contains({128, 128, 0}));
        } else {
            // The others are orange: some pixels with red well above green
            // and green well above blue.
            bool orange = false;
            // One matching colour is enough, however few pixels have it. (255, 130, 0) qualifies;
            // pure yellow does not, its green being above 180.
            for (const auto& [colour, n] : counts) {
                const auto [r, g, b] = colour;
                orange = orange || (r >= 200 && g >= 80 && g <= 180 && b <= 60);
            }
            EXPECT_TRUE(orange);
        }
    }
}

TEST(Icons, DepthsOfOneSizeShowTheSamePicture)
{
    // Holds pointers into images, which must stay alive and unchanged while the map is used.
    std::map<int, std::map<int, const IconImage*>> bySize;
    const auto images = ParseIco(res::Icon(128));
    for (const IconImage& image : images)
        bySize[image.width][image.bpp] = &image;
    for (const auto& [size, byDepth] : bySize) {
        SCOPED_TRACE(std::to_string(size));
        // The at calls below throw on a missing depth, so a gap has to end the test here.
        ASSERT_TRUE(byDepth.contains(4) && byDepth.contains(8) && byDepth.contains(24));
        // The 256-colour image keeps the true-colour picture exactly.
        EXPECT_EQ(byDepth.at(8)->pixels, byDepth.at(24)->pixels);
        EXPECT_EQ(byDepth.at(8)->transparent, byDepth.at(24)->transparent);
        // The 4-bit image is compared by mask only, since 16 colours cannot keep the true-colour
        // picture. Together with the last check, which wants no transparent pixel at 24 bits,
        // equal masks mean that no depth has one.
        EXPECT_EQ(byDepth.at(4)->transparent, byDepth.at(24)->transparent);
        // Some readers ignore the mask of true-colour images, so they must
        // not rely on it.
        EXPECT_EQ(std::count(byDepth.at(24)->transparent.begin(), byDepth.at(24)->transparent.end(), true), 0);
    }
}

TEST(Icons, CommittedFilesAreTheEmbeddedOnes)
{
    const std::vector<std::pair<UINT, std::string>> cases{{128, "icons/tavelo.ico"}, {129, "icons/document.ico"}};
    for (const auto& [id, file] : cases) {
        const auto onDisk = ReadFile(SourcePath(file));
        const Bytes embedded = res::Icon(id);
        // With both ends given, equal also compares the lengths. A missing file reads as empty and
        // so fails against a non-empty icon.
        EXPECT_TRUE(std::equal(embedded.begin(), embedded.end(), onDisk.begin(), onDisk.end())) << file;
    }
}

TEST(Icons, UnknownIdsAreEmpty)
{
    // 127 and 130 lie just outside the two icon ids, while 100, 131 and 57344 belong to resources
    // of other kinds and must not turn up as icons.
    for (UINT id : {0u, 100u, 127u, 130u, 131u, 57344u})
        EXPECT_TRUE(res::Icon(id).empty()) << id;
}

// ---- bitmaps ----

TEST(Bitmaps, EmbeddedFilesHaveValidHeaders)
{
    struct Case {
        UINT id;
        const char* file;
        int width, height, bpp;
    };
    const std::array<Case, 4> cases{{
        {131, "bitmaps/title.bmp", 451, 700, 8},
        {132, "bitmaps/title-mask.bmp", 451, 700, 24},
        {133, "bitmaps/banner.bmp", 289, 19, 8},
        {134, "bitmaps/banner-mask.bmp", 289, 19, 8},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Bytes bmp = res::Bitmap(c.id);
        const auto onDisk = ReadFile(SourcePath(c.file));
        // A picture not yet in the tree is simply absent; one that is must
        // be embedded byte for byte.
        ASSERT_TRUE(std::equal(bmp.begin(), bmp.end(), onDisk.begin(), onDisk.end()));
        // Reached with an empty picture only when the file is empty or absent as well; if just one
        // side has bytes, the comparison above has already stopped the test.
        if (bmp.empty())
            continue;

        // Covers the 14-byte file header and a 40-byte info header, and so the fixed offsets read
        // below.
        ASSERT_GE(bmp.size(), 54u);
        EXPECT_EQ(bmp[0], 'B');
        EXPECT_EQ(bmp[1], 'M');
        EXPECT_EQ(Le32(bmp, 2), bmp.size());
        EXPECT_GE(Le32(bmp, 14), 40u);
        EXPECT_EQ(Le32s(bmp, 18), c.width);
        // A negative height marks rows stored from the top down; either order is accepted.
        EXPECT_EQ(std::abs(Le32s(bmp, 22)), c.height);
        EXPECT_EQ(static_cast<int>(Le16(bmp, 28)), c.bpp);
        // Rows are padded as in the icons: 451 pixels at 8 bits take 452 bytes, at 24 bits 1356
        // instead of 1353.
        const std::size_t stride = (c.width * c.bpp + 31) / 32 * 4;
        EXPECT_LE(Le32(bmp, 10) + stride * c.height, bmp.size());
    }
}

TEST(Bitmaps, UnknownIdsAreEmpty)
{
    // 130 and 135 enclose the bitmap ids 131 to 134; 128 and 129 are icons, and 32773 is a menu
    // command.
    for (UINT id : {0u, 128u, 129u, 130u, 135u, 32773u})
        EXPECT_TRUE(res::Bitmap(id).empty()) << id;
}

// ---- desktop integration ----

TEST(Desktop, HicolorPngsHaveTheirDirectorySize)
{
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const auto png = ReadFile(SourcePath("icons/hicolor/" + name + "/apps/tavelo.png"));
        // The 8-byte signature and the complete 25-byte IHDR chunk make 33 bytes. A file that is
        // missing reads as empty and stops the test here, before the fixed offsets are used.
        ASSERT_GE(png.size(), 33u) << name;
        const std::array<std::uint8_t, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin())) << name;
        // The chunk type follows the signature and a 4-byte length. Width and height come straight
        // after it, high byte first, unlike the numbers in icons and bitmaps.
        EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR") << name;
        EXPECT_EQ(Be32(png, 16), static_cast<std::uint32_t>(size)) << name;
        EXPECT_EQ(Be32(png, 20), static_cast<std::uint32_t>(size)) << name;
    }
}

TEST(Desktop, EntryLaunchesTheProgramWithItsIcon)
{
    std::ifstream in(SourcePath("tavelo.desktop"));
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "[Desktop Entry]");
    // The keys of each group, by the group's name.
    std::map<std::string, std::map<std::string, std::string>> groups;
    // The loop starts in this group because its header line has already been consumed above.
    std::string group = "Desktop Entry";
    while (std::getline(in, line)) {
        if (line.starts_with("[") && line.ends_with("]")) {
            group = line.substr(1, line.size() - 2);
            EXPECT_TRUE(groups.emplace(group, std::map<std::string, std::string>()).second) << "duplicate " << line;
            continue;
        }
        // Only the first equals sign splits, so a value may contain more of them. Lines without
        // one, such as blank lines, are passed over.
        const auto eq = line.find('=');
        if (eq != std::string::npos) {
            // emplace keeps the first value and reports false for a repeated key; the same key in
            // another group is no duplicate.
            EXPECT_TRUE(groups[group].emplace(line.substr(0, eq), line.substr(eq + 1)).second)
                << "duplicate " << line << " in " << group;
        }
    }
    // Looking up a missing key through operator[] adds it with an empty value, so it fails the
    // comparison instead of throwing. Adding the action group later does not invalidate this
    // reference.
    std::map<std::string, std::string>& keys = groups["Desktop Entry"];
    EXPECT_EQ(keys["Type"], "Application");
    EXPECT_EQ(keys["Name"], "Tavelo");
    EXPECT_FALSE(keys["Name[ja]"].empty());
    EXPECT_FALSE(keys["Comment"].empty());
    // A file dropped on the entry, or opened with it, reaches the window as its FILE.
    EXPECT_EQ(keys["Exec"], "tavelo %f");
    EXPECT_EQ(keys["Icon"], "tavelo");
    EXPECT_TRUE(keys["Categories"].ends_with(";"));

    // The one action starts the animation full screen.
    EXPECT_EQ(keys["Actions"], "fullscreen;");
    std::map<std::string, std::string>& action = groups["Desktop Action fullscreen"];
    EXPECT_EQ(action["Name"], "Full screen");
    EXPECT_FALSE(action["Name[ja]"].empty());
    EXPECT_EQ(action["Exec"], "tavelo --fullscreen");
    // Both groups exist by now, if only because operator[] created them, so this catches extra
    // groups; a missing one shows in the key checks above.
    EXPECT_EQ(groups.size(), 2u);
}

} // namespace
