#pragma once

#include "platform/gdi/Bitmap.h"
#include "render/ToneStamp.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class CDC;
class Tile;

namespace render {

// Stamps of cut tiles. While the strokes stand still only the colours of a
// frame change, so a chain of pieces met in the same place twice running is
// recorded where it lies and laid down from then on. A chain met once is
// drawn as usual: in a scene that moves every frame, recording would only
// add work. Every slot's storage is made with the cache.
class ChainStamps {
public:
    // Draws a chain with the stand-in colours of ToneStamp.
    using DrawStandIns = std::function<void(CDC&)>;

    ChainStamps();

    // Lays the chain starting at `first` down on `bitmap` from its stamp.
    // False when the caller must draw it.
    bool Draw(CBitmap& bitmap, const Tile& first, const DrawStandIns& drawStandIns);

private:
    static constexpr size_t SlotCount = 512;
    static constexpr size_t KeyCapacity = 160;
    // Room each slot starts with: a tile of 22 pixels and its edges.
    static constexpr size_t TonesPerSlot = 600;

    // Everything a chain's pixels depend on besides its colours.
    struct Key {
        std::array<int, KeyCapacity> values;
        size_t size = 0;
        // The box the chain's drawing stays in.
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;

        bool operator==(const Key& other) const;
    };
    struct Slot {
        Key key;
        bool recorded = false;
        ToneStamp tones;
    };

    static std::optional<Key> KeyOf(const CBitmap& bitmap, const Tile& first);
    static size_t Hash(const Key& key);
    CBitmap& Scratch(const CBitmap& like);

    std::vector<Slot> m_slots;
    // As large as the target, all Untouched between recordings.
    CBitmap m_scratch;
};

}
