#pragma once

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"

#include <cstdint>
#include <utility>
#include <vector>

class Tile;

namespace render {

struct TileStamps;

// The tiles' drawing on the canvas as one tone a pixel: black, or the face
// or shade of a group of tiles that share a colour. While the tiles' pieces
// stand still, a frame whose colours alone changed gives every pixel the
// tiles draw the colour its tone has now, in one pass over memory in order,
// which costs far less than drawing the tiles again, above all when the
// caches have gone cold between frames.
//
// Tones are recorded by drawing the tiles once more, on a scratch, in
// stand-in colours, one pair for each group; pixels no tile draws keep what
// the canvas holds. Whatever cuts the tiles anew, or makes a new canvas,
// forgets them.
class ToneCanvas {
public:
    // A tile's colour as it holds it: components outside 0 to 255 are kept
    // as they are, as plain drawing leaves them.
    struct SavedColor {
        int r, g, b;
    };

    // Makes the storage for `canvas` and `count` tiles, so that composing
    // frames allocates nothing.
    void Prepare(const CBitmap& canvas, int count);
    void Forget();

    // Lays the drawing of `count` tiles (the sheet first) down on canvas
    // from the tones, recorded first if need be, or again when the tiles no
    // longer group by colour as they did. False, with the canvas untouched,
    // when the tones cannot be recorded. The tones are drawn with `stamps`.
    bool Draw(CBitmap& canvas, Tile* tiles, int count, TileStamps& stamps);

private:
    // Tone 0 leaves the pixel; 1 is black; 2 + 2g and 3 + 2g are group g's
    // face and shade.
    static constexpr int MaxGroups = 63;

    bool Record(const CBitmap& canvas, Tile* tiles, int count, TileStamps& stamps);
    // The group of each tile, by the colours the tiles have now. False when
    // there are too many.
    bool Group(const Tile* tiles, int count);
    // False when a pixel holds a colour no stand-in has.
    bool TakeTones();
    // The colour of each tone, from the tiles' colours now; false when a
    // group's tiles no longer share one.
    bool FillColors(const Tile* tiles, int count);

    bool m_recorded = false;
    std::vector<std::uint8_t> m_tones;
    // For each row, x from first up to but not including second holds
    // every pixel the tiles draw.
    std::vector<std::pair<int, int>> m_drawn;
    std::vector<int> m_groupOf;
    std::vector<int> m_groupColor;
    std::vector<SavedColor> m_savedColors;
    std::uint32_t m_colors[2 + 2 * MaxGroups] {};
    CBitmap m_scratch;
    CDC m_scratchDC;
};

}
