// Draws Tavelo's icons with the program's own drawing layer and writes them
// as .ico files and as the desktop's hicolor PNGs:
//
//   icongen <directory>
//
// writes <directory>/tavelo.ico, <directory>/document.ico and
// <directory>/hicolor/<n>x<n>/apps/tavelo.png. The outputs are committed; the
// build only embeds them.

#include "platform/gdi/DC.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Marks the pixels that stay transparent; no picture uses this colour.
constexpr COLORREF kKey = RGB(255, 0, 255);
// A COLORREF keeps red in its low byte while a Picture pixel keeps blue there. This colour has
// equal red and blue, so its number is the same in both orders.
constexpr std::uint32_t kKeyPixel = 0xFF00FF;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The standard 16-colour palette, in its usual order.
constexpr COLORREF kVga[16] = {
    RGB(0, 0, 0),     RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
    RGB(0, 0, 128),   RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0), RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),   RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};

// DrawPiece fills light edges with face and dark edges with shade.
struct Colours {
    COLORREF face;
    COLORREF shade;
};

// The animation's tile colours: the face and its three-quarter shade.
constexpr Colours kOrange{RGB(255, 150, 30), RGB(191, 112, 22)};
// Both colours are entries of kVga (11 and 3), which the 4-bit images need: EncodeDib throws on a
// colour its palette lacks.
constexpr Colours kYellowOlive{RGB(255, 255, 0), RGB(128, 128, 0)};

// An image as the drawing layer left it: 0x00RRGGBB, top row first.
struct Picture {
    int size = 0;
    // Holds size * size values, so pixel (x, y) is at y * size + x; neither accessor checks its
    // range.
    std::vector<std::uint32_t> pixels;

    bool Transparent(int x, int y) const { return pixels[y * size + x] == kKeyPixel; }
    std::uint32_t At(int x, int y) const { return pixels[y * size + x]; }
};

void FillPolygon(CDC& dc, const std::vector<CPoint>& points, COLORREF colour)
{
    CRgn region;
    // A polygon that yields no region is skipped without an error, and the drawing goes on.
    if (!region.CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING))
        return;
    CBrush brush(colour);
    dc.FillRgn(&region, &brush);
}

void Outline(CDC& dc, const std::vector<CPoint>& points)
{
    // Starting at the last point makes the first LineTo draw the closing side, so n points give n
    // sides.
    dc.MoveTo(points.back());
    for (const CPoint& p : points)
        dc.LineTo(p);
}

// One bevelled piece the way the animation draws its tiles: every edge of a
// clockwise convex polygon gets a bevel of the given width, dark where the
// edge runs right or down, light otherwise, each outlined in black, around a
// black core.
void DrawPiece(CDC& dc, const std::vector<CPoint>& v, double width, const Colours& colours)
{
    const std::size_t n = v.size();
    std::vector<double> a(n), b(n), d(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Edge i is kept as the line a*x + b*y = d, with d already moved inward by width. For the
        // top edge (0,0) to (10,0) and width 3, a = 0, b = -10 and d = -30, which is the line y =
        // 3. Counter-clockwise vertices would move the lines outward instead.
        const CPoint p = v[i], q = v[(i + 1) % n];
        a[i] = q.y - p.y;
        b[i] = p.x - q.x;
        const double c = -(a[i] * p.x + b[i] * p.y);
        d[i] = -c - width * std::sqrt(a[i] * a[i] + b[i] * b[i]);
    }
    std::vector<CPoint> w(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The inset corner w[i] is where the moved edges i and i - 1 meet, solved by Cramer's
        // rule, so it pairs with v[i]. det is zero when the two edges are parallel, so no three
        // neighbouring vertices may lie on one line.
        const std::size_t k = (i + n - 1) % n;
        const double det = a[i] * b[k] - a[k] * b[i];
        w[i] = CPoint(static_cast<int>(std::floor((d[i] * b[k] - d[k] * b[i]) / det)),
                      static_cast<int>(std::floor((a[i] * d[k] - a[k] * d[i]) / det)));
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        // An edge whose steps cancel counts as light: the diagonal in TileIcon has dx = -dy, so
        // the sum is 0 in both halves of the tile.
        const bool dark = (v[j].x - v[i].x) + (v[j].y - v[i].y) > 0;
        // Outer edge first, then back along the inset edge. Neighbouring bevels share the slanted
        // side from v[j] to w[j], so they meet without a gap.
        const std::vector<CPoint> bevel{v[i], v[j], w[j], w[i]};
        FillPolygon(dc, bevel, dark ? colours.shade : colours.face);
        Outline(dc, bevel);
    }
    FillPolygon(dc, w, kBlack);
}

// Draws a picture of the given size on a transparent background.
template <typename Draw>
Picture Render(int size, Draw draw)
{
    CDC dc;
    CBitmap bitmap;
    if (!dc.CreateCompatibleDC(nullptr) || !bitmap.CreateCompatibleBitmap(&dc, size, size))
        throw std::runtime_error("cannot create a drawing surface");
    dc.SelectObject(&bitmap);
    // This must come before draw: whatever the callback leaves untouched keeps the key colour and
    // so becomes transparent.
    FillPolygon(dc, {{0, 0}, {size, 0}, {size, size}, {0, size}}, kKey);
    draw(dc, size);
    // The pixels are copied out because the bitmap is destroyed when this function returns.
    return {size, std::vector<std::uint32_t>(bitmap.Bits(), bitmap.Bits() + size * size)};
}

// The main icon: one tile cut in two by a diagonal stroke, as in the
// animations, with a transparent margin around it. The outline of the right
// and bottom sides lies on the vertex column and row, hence the s - 1.
Picture TileIcon(int size, int margin, const Colours& colours)
{
    return Render(size, [&](CDC& dc, int s) {
        const int lo = margin;
        const int hi = s - 1 - margin;
        // At 48 pixels the bevel is round(6.86) = 7; at 16 it would be 2, so the minimum of 3
        // applies.
        const double bevel = std::max(3.0, std::round(s / 7.0));
        const CPoint topLeft{lo, lo}, topRight{hi, lo}, bottomRight{hi, hi}, bottomLeft{lo, hi};
        // Both triangles are listed clockwise, as DrawPiece needs. They run along the shared
        // diagonal in opposite directions, so each gets its bevel on its own side of it.
        DrawPiece(dc, {topLeft, topRight, bottomLeft}, bevel, colours);
        DrawPiece(dc, {topRight, bottomRight, bottomLeft}, bevel, colours);
    });
}

// The document icon: a sheet with a folded corner and a few lines of text.
Picture DocumentIcon(int size)
{
    return Render(size, [](CDC& dc, int s) {
        // Integer division sets the layout: at 32 pixels left = 6, right = 25, top = 2, bottom =
        // 29 and fold = 8.
        const int left = s * 3 / 16, right = s - 1 - s * 3 / 16;
        const int top = s / 16, bottom = s - 1 - s / 16;
        const int fold = s / 4;
        const std::vector<CPoint> sheet{{left, top}, {right - fold, top}, {right, top + fold}, {right, bottom}, {left, bottom}};
        // The sheet goes first so that the flap covers its part of it, and the outlines come last
        // so that neither fill hides them.
        FillPolygon(dc, sheet, kWhite);
        const std::vector<CPoint> flap{{right - fold, top}, {right, top + fold}, {right - fold, top + fold}};
        FillPolygon(dc, flap, kVga[7]);
        Outline(dc, sheet);
        Outline(dc, flap);
        const int step = std::max(2, s / 8);
        // At 32 pixels the step is 4 and lines start at y = 14, 18, 22 and 26. At 16 pixels the
        // step is 2, giving 7, 9 and 11.
        for (int y = top + fold + step; y < bottom - 1; y += step) {
            FillPolygon(dc, {{left + 2 + s / 16, y}, {right - 1 - s / 16, y}, {right - 1 - s / 16, y + 1}, {left + 2 + s / 16, y + 1}},
                        kVga[8]);
        }
    });
}

// ---- .ico writing ----

void Put16(std::vector<std::uint8_t>& out, unsigned v)
{
    // Low byte first, as .ico files and DIBs store numbers: 0x1234 becomes 34 12. Put32 builds on
    // the same order by sending its low half first.
    out.push_back(v & 0xFF);
    out.push_back(v >> 8 & 0xFF);
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

struct IconImage {
    Picture picture;
    // EncodeDib handles 4, 8 and 24; the palette stays empty for 24.
    int bpp;
    std::vector<COLORREF> palette; // 16 or 256 entries for 4 and 8 bits
};

// A DIB with the colour rows and the transparency mask, both bottom-up.
std::vector<std::uint8_t> EncodeDib(const IconImage& image)
{
    const Picture& p = image.picture;
    const int s = p.size;
    // Rows are padded to whole groups of four bytes. A 48-pixel row takes 144 bytes at 24 bits,
    // and its mask row takes 8 rather than 6.
    const std::size_t xorStride = (s * image.bpp + 31) / 32 * 4;
    const std::size_t andStride = (s + 31) / 32 * 4;

    std::vector<std::uint8_t> out;
    Put32(out, 40);
    Put32(out, s);
    // An icon's DIB header counts the colour rows and the mask rows together, so a 48-pixel image
    // states a height of 96.
    Put32(out, 2 * s);
    Put16(out, 1);
    Put16(out, image.bpp);
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>((xorStride + andStride) * s));
    Put32(out, 0);
    Put32(out, 0);
    // Zero colours used means the full table for the bit depth, so the palette must have exactly
    // 16 or 256 entries.
    Put32(out, 0);
    Put32(out, 0);
    for (COLORREF c : image.palette) {
        // Colour table entries are stored blue, green, red and a zero byte.
        out.push_back(GetBValue(c));
        out.push_back(GetGValue(c));
        out.push_back(GetRValue(c));
        out.push_back(0);
    }

    std::map<std::uint32_t, int> index;
    for (std::size_t i = 0; i < image.palette.size(); ++i) {
        const COLORREF c = image.palette[i];
        // The key is rearranged into Picture's pixel order. emplace keeps the first index of a
        // repeated colour, so the black padding from ExactPalette does not displace entry 0.
        index.emplace(std::uint32_t(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c), static_cast<int>(i));
    }

    for (int y = s - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(xorStride, 0);
        for (int x = 0; x < s; ++x) {
            // Transparent pixels are stored as black, since a set mask bit combined with colour 0
            // leaves the background unchanged. Black must therefore be in every palette.
            const std::uint32_t px = p.Transparent(x, y) ? 0 : p.At(x, y);
            if (image.bpp == 24) {
                row[3 * x] = px & 0xFF;
                row[3 * x + 1] = px >> 8 & 0xFF;
                row[3 * x + 2] = px >> 16 & 0xFF;
                continue;
            }
            const auto found = index.find(px);
            if (found == index.end())
                throw std::runtime_error("colour missing from the palette");
            // At 4 bits two pixels share a byte, the left one in the high half: indexes 11 and 3
            // give 0xB3.
            if (image.bpp == 8)
                row[x] = static_cast<std::uint8_t>(found->second);
            else
                row[x / 2] |= static_cast<std::uint8_t>(found->second << (x % 2 ? 0 : 4));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = s - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(andStride, 0);
        for (int x = 0; x < s; ++x) {
            // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
            if (p.Transparent(x, y))
                row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

std::vector<std::uint8_t> EncodeIco(const std::vector<IconImage>& images)
{
    // All images are encoded first because the directory, which precedes them in the file, states
    // each one's length and offset.
    std::vector<std::vector<std::uint8_t>> dibs;
    for (const IconImage& image : images)
        dibs.push_back(EncodeDib(image));

    std::vector<std::uint8_t> out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(images.size()));
    // The data begins after the 6-byte header and one 16-byte entry per image, so nine images
    // start at 150.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int s = images[i].picture.size;
        // Width and height have one byte each; a size of 256 would wrap to 0, which the format
        // reads as 256.
        out.push_back(static_cast<std::uint8_t>(s));
        out.push_back(static_cast<std::uint8_t>(s));
        // The colour count is also a single byte, so 256 colours or more are written as 0.
        out.push_back(images[i].bpp == 4 ? 16 : 0);
        out.push_back(0);
        Put16(out, 1);
        Put16(out, images[i].bpp);
        Put32(out, static_cast<std::uint32_t>(dibs[i].size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(dibs[i].size());
    }
    // The order must match the directory loop, whose offsets were summed in it.
    for (const auto& dib : dibs)
        out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

// The 256-colour images keep the exact colours they use.
std::vector<COLORREF> ExactPalette(const Picture& p)
{
    // Black goes in first even if the picture lacks it, because EncodeDib looks up transparent
    // pixels as black.
    std::vector<COLORREF> palette{kBlack};
    for (std::uint32_t px : p.pixels) {
        if (px == kKeyPixel)
            continue;
        const COLORREF c = RGB(px >> 16 & 0xFF, px >> 8 & 0xFF, px & 0xFF);
        if (std::find(palette.begin(), palette.end(), c) == palette.end())
            palette.push_back(c);
    }
    // Checked before the resize, which would otherwise cut off the surplus colours silently.
    if (palette.size() > 256)
        throw std::runtime_error("too many colours for 8 bits");
    palette.resize(256, kBlack);
    return palette;
}

const std::vector<COLORREF> kVgaPalette(std::begin(kVga), std::end(kVga));

// ---- file output ----

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

void WritePng(const std::filesystem::path& path, const Picture& p)
{
    std::filesystem::create_directories(path.parent_path());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        throw std::runtime_error("cannot write " + path.string());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point; the structs and the file are released
    // here before the failure becomes an exception for main.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        throw std::runtime_error("cannot encode " + path.string());
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, p.size, p.size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(4 * p.size);
    for (int y = 0; y < p.size; ++y) {
        for (int x = 0; x < p.size; ++x) {
            const std::uint32_t px = p.At(x, y);
            const bool clear = p.Transparent(x, y);
            // A transparent pixel is written as four zero bytes, so the key colour never reaches
            // the file. Alpha is either 0 or 255, with no soft edges.
            row[4 * x] = clear ? 0 : px >> 16 & 0xFF;
            row[4 * x + 1] = clear ? 0 : px >> 8 & 0xFF;
            row[4 * x + 2] = clear ? 0 : px & 0xFF;
            row[4 * x + 3] = clear ? 0 : 0xFF;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

} // namespace

int main(int argc, char** argv)
{
    // Wrong usage exits with 2, a failure while drawing or writing with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: icongen <directory>\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    try {
        // Qt and other readers ignore the mask of 24-bit icon images, so
        // these tiles fill their whole square.
        std::vector<IconImage> main;
        for (int size : {48, 32, 16}) {
            main.push_back({TileIcon(size, 0, kYellowOlive), 4, kVgaPalette});
            // Rendered once and used for both the 8-bit and the 24-bit image, with the palette
            // taken from the same pixels.
            const Picture orange = TileIcon(size, 0, kOrange);
            main.push_back({orange, 8, ExactPalette(orange)});
            main.push_back({orange, 24, {}});
        }
        WriteFile(dir / "tavelo.ico", EncodeIco(main));

        std::vector<IconImage> document;
        for (int size : {32, 16})
            document.push_back({DocumentIcon(size), 4, kVgaPalette});
        WriteFile(dir / "document.ico", EncodeIco(document));

        // The margin grows with the size, from 1 pixel at 16 to 16 pixels at 256. PNG alpha
        // carries the transparency here, so no mask is involved.
        for (int size : {16, 32, 48, 64, 128, 256}) {
            const std::string name = std::to_string(size) + "x" + std::to_string(size);
            WritePng(dir / "hicolor" / name / "apps" / "tavelo.png", TileIcon(size, size / 16, kOrange));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "icongen: %s\n", e.what());
        return 1;
    }
    return 0;
}
