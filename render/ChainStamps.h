#pragma once

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Types.h"
#include "render/ToneStamp.h"
#include "tiles/Tile.h"
#include "tiles/TileFields.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class CDC;

namespace render {

// A stamped chain has one or two pieces.
constexpr int MaxChainPieces = 2;

// The inner corners of a chain's bevelled pieces, as its drawing places
// them where the chain lies.
struct ChainCorners {
    // The pieces whose corners are found, from the first on.
    int pieces = 0;
    std::array<std::array<CPoint, Tile::MaxVertices>, MaxChainPieces> corners;
};

// Stamps of cut tiles. While the strokes stand still only the colours of a
// frame change, so a chain of pieces met in the same place three times is
// recorded where it lies and laid down from then on. A chain met fewer times
// is drawn as usual and leaves only its hash behind: in a scene that moves
// every frame, most chains are never met again, and strokes that move every
// other frame leave many chains that are met exactly twice; recording them,
// or letting them push out the stamps of chains that stand still, would
// only add work. Every stamp's storage is made with the cache.
//
// Chains that move still take few shapes: a straight stroke along a row of
// tiles cuts each at the same place, and a moving shape comes back to the
// same places within a tile. A second set of stamps serves a chain's shape
// wherever it lies. The inner corners of a piece are found in floating
// point from where it lies and do not always move with it, so they are
// part of that shape; the platform's fills and lines depend on nothing but
// the differences between their points, so a shape drawn wholly inside the
// bitmap sets the same pixels, moved, wherever it is drawn so.
class ChainStamps {
public:
    // Draws a chain with the stand-in colours of ToneStamp.
    using DrawStandIns = std::function<void(CDC&)>;
    // Finds the core corners of a chain's bevelled pieces where it lies.
    using FindCorners = void (*)(const Tile& first, ChainCorners& corners);

    enum class Result {
        Laid,
        // Not laid; the chain's shape may have a stamp elsewhere.
        Missed,
        // The chain cannot be stamped: the caller draws it.
        Unstampable,
    };

    ChainStamps();

    // Lays the chain starting at `first` down on `bitmap` from the stamp
    // recorded where it lies. A chain recorded there is copied from the
    // stamp of its shape, when there is one, rather than drawn.
    Result Draw(CBitmap& bitmap, const Tile& first, FindCorners findCorners, const DrawStandIns& drawStandIns);

    // Lays a chain that Draw missed from the stamp of its shape, recorded
    // wherever a chain of that shape lay. `corners` holds the inner corners
    // of its bevelled pieces, found where it lies; `drawStandIns` draws the
    // chain with them. False when the caller must draw it.
    bool DrawMoved(CBitmap& bitmap, const Tile& first, const ChainCorners& corners, const DrawStandIns& drawStandIns);

private:
    // A frame cuts up to about 450 tiles (a full stroke table); a stamp goes
    // to one of the Ways slots of the set its hash picks.
    static constexpr size_t PlacedSetCount = 128;
    static_assert(std::has_single_bit(PlacedSetCount));
    // The shapes of many frames of moving chains: with half as many sets,
    // a moving frame of scene 7 takes a tenth longer, and twice as many gain
    // little. A slot and the room of its stamp take about 1.5 kB, so these
    // 4096 take about 6 MB.
    static constexpr size_t ShapeSetCount = 512;
    static_assert(std::has_single_bit(ShapeSetCount));
    static constexpr size_t Ways = 8;
    // Chains drawn in a frame or so, at most.
    static constexpr std::uint32_t RecentDraws = 512;
    // Hashes of chains met without a stamp, in sets by hash: room for a few
    // frames of new chains.
    static constexpr size_t SeenSetCount = 1024;
    static constexpr size_t SeenWays = 4;
    // The bitmap's size, and what drawing reads of each piece and the core
    // corners of its bevels.
    static constexpr size_t KeyCapacity =
        2 + MaxChainPieces * size_t(MaxUsedInts<FieldUse::Drawn>() + 2 * Tile::MaxVertices);
    // Room for a slot's runs and tones: a tile of 22 pixels takes some 700
    // bytes, one of 28 fits. An odd number of cache lines, so that the
    // rooms' first lines spread over all the cache's sets rather than
    // crowding a quarter of them, as rooms of 1 kB do.
    static constexpr size_t RoomBytes = 17 * 64;

    // Everything a chain's pixels depend on besides its colours, in 16 bits
    // a value: a chain lies on the canvas, and keys half as long are read in
    // half the time.
    struct Key {
        size_t size = 0;
        // The box the chain's drawing stays in, where the chain lies; a
        // shape's stamp is laid moved as far as the box moved.
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        std::array<std::int16_t, KeyCapacity> values;

        bool operator==(const Key& other) const;
    };
    // What a lookup reads of a slot, kept apart from the keys and stamps so
    // that a lookup reads a set's tags alone. Draws are counted in 32 bits
    // and compared by their distance, which stays right when the count
    // wraps; a set's tags fill two cache lines, a set of seen hashes one.
    struct Tag {
        std::uint64_t hash = 0;
        // The draw that last laid the stamp down.
        std::uint32_t lastUse = 0;
        // How often the stamp was laid down, up to the most 16 bits hold; 0
        // for a slot that holds none.
        std::uint16_t uses = 0;
        // The bytes the stamp takes of the slot's room, so that they are
        // read in as soon as the hash matches; 0 for one kept apart.
        std::uint16_t roomBytes = 0;
    };
    // A slot's stamp lies in its room: its runs, then their tones.
    struct Slot {
        Key key;
        // Where the runs lie, as ToneStampView has it.
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        std::uint32_t runCount = 0;
        std::uint32_t toneCount = 0;
        // A stamp too big for the room, in the same order; empty otherwise.
        std::vector<std::byte> apart;
    };
    struct alignas(64) Room {
        std::byte bytes[RoomBytes];
    };
    struct Seen {
        std::uint64_t hash = 0;
        // The draw that last met the chain.
        std::uint32_t when = 0;
        std::uint32_t meetings = 0;
    };

    // A set of stamps and the hashes of chains met without one.
    class Level {
    public:
        // `setCount` is a power of 2.
        explicit Level(size_t setCount);

        // Lays the chain of `key` from its stamp, recording it when it is
        // met often enough: `recordTones()` gives the chain's stamp, which
        // is copied, or nullopt when it cannot.
        template<typename RecordTones>
        bool Lay(CBitmap& bitmap, const Key& key, const Tile& first, const RecordTones& recordTones);
        // The slot holding the chain's stamp, or null.
        const Slot* Find(const Key& key, std::uint64_t hash);
        // The stamp of a slot that Find gave.
        ToneStampView Stamp(const Slot& slot) const;

    private:
        // The first slot of the hash's set, and the first of its seen hashes.
        size_t FirstWay(std::uint64_t hash) const { return (hash & m_setMask) * Ways; }
        static size_t FirstSeen(std::uint64_t hash) { return ((hash >> 32) % SeenSetCount) * SeenWays; }
        // Counts a meeting of the chain while it has no stamp: how often it
        // was met so far, this time included.
        std::uint32_t Meet(std::uint64_t hash);
        // Records the chain in a slot of its set that may give way; null when
        // none may or the chain cannot be stamped.
        template<typename RecordTones>
        Slot* Record(const Key& key, std::uint64_t hash, std::uint32_t meetings, const RecordTones& recordTones);
        // Copies `stamp` into the slot; the bytes it took of the room.
        std::uint16_t Store(Slot& slot, const ToneStampView& stamp);
        // Where the slot's stamp lies: in its room when it fits.
        static size_t Bytes(const Slot& slot);
        const std::byte* Data(const Slot& slot) const;

        size_t m_setMask;
        std::vector<Tag> m_tags;
        std::vector<Slot> m_slots;
        std::vector<Room> m_rooms;
        std::vector<Seen> m_seen;
        // Counts the draws.
        std::uint32_t m_clock = 0;
    };

    // What the chain's pixels depend on, as the tile fields' list declares
    // what drawing reads, its places taken from `origin`. False, with `key`
    // left unfinished, for a chain that cannot be stamped.
    static bool AddChain(const Tile& first, CPoint origin, const ChainCorners* corners, Key& key);
    // The chain where it lies, on a bitmap of this size.
    static bool KeyOf(const CBitmap& bitmap, const Tile& first, Key& key);
    // The same for the chain's shape, its points taken from its first
    // vertex; false too for a chain whose drawing reaches past the bitmap.
    static bool ShapeKeyOf(const CBitmap& bitmap, const Tile& first, const ChainCorners& corners, Key& key);
    static std::uint64_t Hash(const Key& key);
    CBitmap& Scratch(const CBitmap& like);

    Level m_placed;
    Level m_shapes;
    // The keys of the chain being drawn, built in place.
    Key m_key;
    Key m_shapeKey;
    ChainCorners m_corners;
    // A chain's stamp as it is recorded, before it is copied to its slot.
    ToneStamp m_recorded;
    // As large as the target, all Untouched between recordings.
    CBitmap m_scratch;
};

}
