#include "render/ToneCanvas.h"

#include "platform/gdi/PixelOps.h"
#include "platform/gdi/Surface.h"
#include "render/TileDrawing.h"
#include "tiles/Tile.h"

#include <algorithm>

namespace render {

namespace {

// Stand-ins: a face's red is 200 and its blue 4 (g + 1); its shade, three
// quarters of it, has red 150 and blue 3 (g + 1). Neither is black, nor the
// colour that marks a pixel no tile draws.
constexpr int FaceRed = 200;
constexpr int ShadeRed = 150;
constexpr std::uint32_t Undrawn = 0x00FFFFFF;

COLORREF FaceStandIn(int group)
{
    // The blue byte bounds the number of groups: with MaxGroups at 63 the last group, 62, gives 4
    // * 63 = 252, and one group more would overflow it.
    return RGB(FaceRed, 0, 4 * (group + 1));
}

// The colour of each tile and its pieces, put back when the recording ends,
// however it ends. Pieces have their tile's colour when tones are recorded.
class SavedColors {
public:
    using Saved = std::vector<ToneCanvas::SavedColor>;

    SavedColors(Tile* tiles, int count, Saved& saved) : m_tiles(tiles), m_count(count), m_saved(saved)
    {
        m_saved.clear();
        for (int i = 0; i < count; ++i)
            m_saved.push_back({tiles[i].m_nR, tiles[i].m_nG, tiles[i].m_nB});
    }
    ~SavedColors()
    {
        for (int i = 0; i < m_count; ++i) {
            const ToneCanvas::SavedColor& c = m_saved[size_t(i)];
            for (Tile* t = &m_tiles[i]; t; t = t->m_pNext.get())
                t->SetColor(c.r, c.g, c.b);
        }
    }
    SavedColors(const SavedColors&) = delete;
    SavedColors& operator=(const SavedColors&) = delete;

    static void Paint(Tile& tile, COLORREF color)
    {
        for (Tile* t = &tile; t; t = t->m_pNext.get())
            t->SetColor(GetRValue(color), GetGValue(color), GetBValue(color));
    }

private:
    Tile* m_tiles;
    int m_count;
    Saved& m_saved;
};

}

void ToneCanvas::Prepare(const CBitmap& canvas, int count)
{
    Forget();
    const size_t pixels = size_t(canvas.Width()) * size_t(canvas.Height());
    m_tones.assign(pixels, 0);
    m_drawn.assign(size_t(std::max(canvas.Height(), 0)), {0, 0});
    m_groupOf.reserve(size_t(std::max(count, 0)));
    m_groupColor.reserve(MaxGroups);
    m_savedColors.reserve(size_t(std::max(count, 0)));
    if (canvas.IsNull() || !m_scratch.CreateCompatibleBitmap(nullptr, canvas.Width(), canvas.Height())) {
        m_scratch = CBitmap();
        return;
    }
    m_scratchDC.DeleteDC();
    if (m_scratchDC.CreateCompatibleDC(nullptr))
        m_scratchDC.SelectObject(&m_scratch);
}

void ToneCanvas::Forget()
{
    m_recorded = false;
}

bool ToneCanvas::Draw(CBitmap& canvas, Tile* tiles, int count, TileStamps& stamps)
{
    if (canvas.Width() != m_scratch.Width() || canvas.Height() != m_scratch.Height() || canvas.IsNull())
        return false;
    // Tiles that shared a colour when the tones were taken may part later:
    // they are then grouped and recorded anew.
    if (!m_recorded || !FillColors(tiles, count)) {
        if (!Record(canvas, tiles, count, stamps) || !FillColors(tiles, count))
            return false;
    }
    // Only the part of each row the tiles draw is visited.
    const size_t width = size_t(canvas.Width());
    const size_t toneCount = 2 + 2 * m_groupColor.size();
    for (size_t y = 0; y < m_drawn.size(); ++y) {
        const auto [first, last] = m_drawn[y];
        if (first < last)
            LookUpPixels(canvas.Bits() + y * width + first, m_tones.data() + y * width + first, size_t(last - first),
                         m_colors, toneCount);
    }
    return true;
}

bool ToneCanvas::Record(const CBitmap& canvas, Tile* tiles, int count, TileStamps& stamps)
{
    if (m_scratchDC.GetCurrentBitmap() != &m_scratch || !Group(tiles, count))
        return false;
    std::fill_n(m_scratch.Bits(), size_t(canvas.Width()) * size_t(canvas.Height()), Undrawn);
    {
        // The inner scope ends before the tones are read, so the tiles have their own colours back
        // by then, and also when drawing throws ResourceFailure.
        SavedColors saved(tiles, count, m_savedColors);
        for (int i = 0; i < count; ++i)
            SavedColors::Paint(tiles[i], FaceStandIn(m_groupOf[size_t(i)]));
        DrawBevelFrame(m_scratchDC, &tiles[0], &stamps);
        // Tile 0 is the sheet and goes down first. Of the others only the pieces chained behind
        // them are drawn; a tile with none passes null, which draws nothing.
        for (int i = 1; i < count; ++i)
            DrawPieceChain(m_scratchDC, tiles[i].m_pNext.get(), &stamps);
    }
    m_recorded = TakeTones();
    return m_recorded;
}

bool ToneCanvas::Group(const Tile* tiles, int count)
{
    m_groupOf.assign(size_t(count), 0);
    m_groupColor.clear();
    for (int i = 0; i < count; ++i) {
        const int color = int(tiles[i].GetColor());
        auto found = std::find(m_groupColor.begin(), m_groupColor.end(), color);
        // Groups are numbered in order of first appearance: colours A, B, A give groups 0, 1, 0.
        if (found == m_groupColor.end()) {
            if (int(m_groupColor.size()) == MaxGroups)
                return false;
            found = m_groupColor.insert(m_groupColor.end(), color);
        }
        m_groupOf[size_t(i)] = int(found - m_groupColor.begin());
    }
    return true;
}

bool ToneCanvas::TakeTones()
{
    // A stand-in's red tells a face from a shade, its blue the group; green
    // is always 0. Any other colour is no stand-in.
    constexpr std::uint8_t NoTone = 0xFF;
    std::uint8_t faceTone[256];
    std::uint8_t shadeTone[256];
    std::fill(std::begin(faceTone), std::end(faceTone), NoTone);
    std::fill(std::begin(shadeTone), std::end(shadeTone), NoTone);
    // Two tables are needed because one blue value can serve both kinds: 12 is the face of group 2
    // (tone 6) and the shade of group 3 (tone 9).
    for (int g = 0; g < int(m_groupColor.size()); ++g) {
        faceTone[4 * (g + 1)] = std::uint8_t(2 + 2 * g);
        shadeTone[3 * (g + 1)] = std::uint8_t(3 + 2 * g);
    }
    const auto toneOf = [&](std::uint32_t pixel) -> std::uint8_t {
        if (pixel == Undrawn)
            return 0;
        if (pixel == 0)
            return 1;
        // Dropping the blue byte leaves red and green together, so one comparison checks both: a
        // face of group 0 is 0x00C80004, which shifts to 0xC800.
        const std::uint32_t redGreen = pixel >> 8;
        if (redGreen == std::uint32_t(FaceRed) << 8)
            return faceTone[pixel & 0xFF];
        if (redGreen == std::uint32_t(ShadeRed) << 8)
            return shadeTone[pixel & 0xFF];
        return NoTone;
    };
    const std::uint32_t* pixels = m_scratch.Bits();
    const int width = m_scratch.Width();
    for (int y = 0; y < m_scratch.Height(); ++y) {
        std::uint8_t* tones = m_tones.data() + size_t(y) * size_t(width);
        const std::uint32_t* row = pixels + size_t(y) * size_t(width);
        std::uint8_t unknown = 0;
        for (int x = 0; x < width; ++x) {
            tones[x] = toneOf(row[x]);
            unknown |= tones[x] == NoTone;
        }
        if (unknown)
            return false;
        // Tones 0 0 5 1 0 give the span 2 to 4. A blank row gives first and last both equal to the
        // width, an empty span that Draw skips.
        int first = 0;
        while (first < width && tones[first] == 0)
            ++first;
        int last = width;
        while (last > first && tones[last - 1] == 0)
            --last;
        m_drawn[size_t(y)] = {first, last};
    }
    return true;
}

bool ToneCanvas::FillColors(const Tile* tiles, int count)
{
    if (count != int(m_groupOf.size()))
        return false;
    // Zero is also the pixel value of black, so this sets tone 1 as well as clearing the rest.
    std::fill(std::begin(m_colors), std::end(m_colors), 0);
    bool seen[MaxGroups] {};
    for (int i = 0; i < count; ++i) {
        const int group = m_groupOf[size_t(i)];
        const std::uint32_t face = PixelOf(tiles[i].GetColor());
        // Only a parting matters: groups 0 and 1 turning the same colour still fill the table
        // correctly, while two tiles of group 0 with different colours cannot share a tone.
        if (seen[group] && m_colors[2 + 2 * group] != face)
            return false;
        seen[group] = true;
        m_colors[2 + 2 * group] = face;
        m_colors[3 + 2 * group] = PixelOf(tiles[i].GetShadeColor());
    }
    return true;
}

}
