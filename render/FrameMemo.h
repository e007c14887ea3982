#pragma once

#include "platform/gdi/Types.h"
#include "tiles/TileFields.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class CDC;

namespace render {

// What the last composed frame was made from and what composing it left in
// the model. A paint whose strokes and tiles are as that frame left them
// need not lay the strokes or cut the tiles again, and one whose colours
// are also unchanged need not draw: the canvas still holds that frame.
//
// Only the composition draws on the canvas; whatever makes a new canvas or
// new pictures forgets the memo.
class FrameMemo {
public:
    enum class Reuse {
        Nothing,
        // The crossings and pieces: only the pieces' colours are to be set.
        Crossings,
        // The whole frame: the canvas already holds it.
        Frame,
    };

    // What composing a frame reads, as the memo compares it.
    struct Input {
        // The sheet, then gridTiles grid tiles.
        const Tile* tiles = nullptr;
        int gridTiles = 0;
        // The values each stroke is laid with, in the order it is laid:
        // the kind, then the line's ends or the circle's centre and radius.
        std::span<const int> strokes;
        int scene = 0;
        CPoint center {0, 0};
        const CDC* canvas = nullptr;
        // The title's mask and picture, the banner's mask and picture.
        const CDC* pictures[4] {};
    };

    // How much of the last frame composing `input` now would give again.
    Reuse Compare(const Input& input) const;
    // For a paint that reuses Nothing, once the strokes are laid anew: the
    // grid tiles (numbered from 1) whose crossings or pieces differ from
    // what the last frame left. False when the last frame differs in more
    // than its strokes (another scene, canvas, colours or tiles), so that
    // the canvas must be composed in full.
    bool ChangedTiles(const Input& input, std::vector<int>& changed) const;
    // Records the frame just composed, `reused` being what Compare said.
    void Remember(const Input& input, Reuse reused);
    // Forgets, and makes room for the fields of `count` tiles (the sheet
    // among them) as they stand before cutting.
    void Prepare(int count);
    void Forget();

private:
    struct Colours {
        std::array<int, MaxUsedInts<FieldUse::Colour>()> values;

        explicit Colours(const Tile& tile);
        friend bool operator==(const Colours&, const Colours&) = default;
    };
    // Everything the canvas depends on besides the tiles.
    struct Scene {
        int scene = 0;
        CPoint center {0, 0};
        const CDC* canvas = nullptr;
        const void* canvasBitmap = nullptr;
        const CDC* pictures[4] {};

        Scene() = default;
        explicit Scene(const Input& input);
        friend bool operator==(const Scene&, const Scene&) = default;
    };

    // The fields of the tiles in index order, each followed by its pieces.
    class Fields {
    public:
        void Reserve(int count);
        void Gather(const Input& input);
        // The fields of grid tile `index` (0 the sheet) and its pieces.
        std::span<const int> Tile(int index) const;

    private:
        // The first m_size values are the last frame's. The store only
        // grows: a frame writes its values over the one before's rather
        // than filling the store first.
        std::vector<int> m_values;
        std::size_t m_size = 0;
        // Where each tile's values start, and where the last ends.
        std::vector<std::size_t> m_tileAt;
    };

    bool SameCrossings(const Input& input) const;
    bool SameStrokes(const Input& input) const;
    bool SameRecords(const Input& input) const;
    bool SameColors(const Input& input) const;

    bool m_valid = false;
    const Tile* m_tiles = nullptr;
    int m_tileCount = 0;
    // The values each laid stroke is applied with, in table order.
    std::vector<int> m_strokes;
    Fields m_fields;
    std::vector<Colours> m_colors;
    Scene m_scene {};
};

}
