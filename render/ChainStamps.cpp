#include "render/ChainStamps.h"

#include "tiles/Tile.h"
#include "tiles/TileFields.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <optional>

namespace render {

ChainStamps::ChainStamps()
    : m_placed(PlacedSetCount)
    , m_shapes(ShapeSetCount)
{
}

ChainStamps::Level::Level(size_t setCount)
    : m_setMask(setCount - 1)
    , m_tags(setCount * Ways)
    , m_slots(setCount * Ways)
    , m_rooms(setCount * Ways)
    , m_seen(SeenSetCount * SeenWays)
{
}

bool ChainStamps::Key::operator==(const Key& other) const
{
    return size == other.size && std::memcmp(values.data(), other.values.data(), size * sizeof values[0]) == 0;
}

// Adds what drawing reads of each piece of the chain, its places taken from
// `origin`, and the core corners of its bevelled pieces when `corners` is
// given. The key's box is that of every point, one pixel more to the right
// and bottom: fills and lines stay within the box of the points they are
// given, and every inner corner lies within its piece. False for a chain
// that cannot be stamped: longer than two pieces, of pieces in different
// colours, with a value beyond 16 bits, or one whose corners were not all
// found.
bool ChainStamps::AddChain(const Tile& first, CPoint origin, const ChainCorners* corners, Key& key)
{
    bool fits = true;
    const auto add = [&key, &fits](int v) {
        fits = fits && v == std::int16_t(v);
        key.values[key.size++] = std::int16_t(v);
    };
    const auto addValue = [&](int v, FieldAxis axis) {
        add(axis == FieldAxis::X ? v - origin.x : axis == FieldAxis::Y ? v - origin.y : v);
    };
    const auto addPoint = [&](CPoint p) {
        add(p.x - origin.x);
        add(p.y - origin.y);
        key.left = std::min(key.left, p.x);
        key.top = std::min(key.top, p.y);
        key.right = std::max(key.right, p.x + 1);
        key.bottom = std::max(key.bottom, p.y + 1);
    };
    key.left = key.top = INT_MAX;
    key.right = key.bottom = INT_MIN;
    int pieces = 0;
    for (const Tile* piece = &first; piece; piece = piece->m_pNext.get()) {
        if (++pieces > MaxChainPieces || !SameColours(*piece, first))
            return false;
        ForEachDrawnValue(*piece, addValue, addPoint);
        // A flat piece ends the chain.
        const int n = std::clamp(piece->m_nVertexCount, 0, Tile::MaxVertices);
        if (n == 0)
            break;
        if (corners) {
            if (corners->pieces < pieces)
                return false;
            for (int i = 0; i < n; ++i)
                addPoint(corners->corners[size_t(pieces - 1)][size_t(i)]);
        }
    }
    return fits;
}

// The target's size, which clipping depends on, and the chain where it
// lies.
bool ChainStamps::KeyOf(const CBitmap& bitmap, const Tile& first, Key& key)
{
    key.size = 0;
    for (const int side : {bitmap.Width(), bitmap.Height()}) {
        if (side != std::int16_t(side))
            return false;
        key.values[key.size++] = std::int16_t(side);
    }
    return AddChain(first, CPoint(0, 0), nullptr, key);
}

// The chain from its first vertex, and the inner corners of its bevelled
// pieces, which are found where it lies and need not move with it (which
// edges are shaded follows from the vertices). False too for a chain whose
// box reaches past the bitmap: clipped, a drawing would not set the same
// pixels moved.
bool ChainStamps::ShapeKeyOf(const CBitmap& bitmap, const Tile& first, const ChainCorners& corners, Key& key)
{
    key.size = 0;
    return AddChain(first, first.m_ptVertex[0], &corners, key) && key.left >= 0 && key.top >= 0 &&
           key.right <= bitmap.Width() && key.bottom <= bitmap.Height();
}

// Four values to a word and four words at a time, in four lanes, so that
// the multiplications do not wait on each other; each step turns its lane,
// so that high bits reach the low ones, and the end mixes to the last bit,
// since both the set and the seen entry are taken from a few bits.
std::uint64_t ChainStamps::Hash(const Key& key)
{
    constexpr std::uint64_t Odd = 0x9E3779B97F4A7C15ull;
    std::uint64_t lanes[4] = {key.size, 1, 2, 3};
    size_t i = 0;
    for (; i + 16 <= key.size; i += 16) {
        for (size_t k = 0; k < 4; ++k) {
            std::uint64_t word;
            std::memcpy(&word, key.values.data() + i + 4 * k, sizeof word);
            lanes[k] = std::rotl((lanes[k] ^ word) * Odd, 29);
        }
    }
    for (size_t k = 0; i < key.size; ++i, k = (k + 1) % 4)
        lanes[k] = std::rotl((lanes[k] ^ std::uint16_t(key.values[i])) * Odd, 29);
    std::uint64_t h = lanes[0] ^ std::rotl(lanes[1], 16) ^ std::rotl(lanes[2], 32) ^ std::rotl(lanes[3], 48);
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    return h ^ (h >> 32);
}

CBitmap& ChainStamps::Scratch(const CBitmap& like)
{
    if (m_scratch.Width() != like.Width() || m_scratch.Height() != like.Height()) {
        m_scratch.CreateCompatibleBitmap(nullptr, like.Width(), like.Height());
        std::fill_n(m_scratch.Bits(), size_t(like.Width()) * size_t(like.Height()), ToneStamp::Untouched);
    }
    return m_scratch;
}

namespace {

void PrefetchBytes(const std::byte* data, size_t bytes)
{
    for (size_t i = 0; i < bytes; i += 64)
        __builtin_prefetch(data + i);
    if (bytes != 0)
        __builtin_prefetch(data + bytes - 1);
}

}

size_t ChainStamps::Level::Bytes(const Slot& slot)
{
    return slot.runCount * sizeof(StampRun) + slot.toneCount * sizeof(Tone);
}

const std::byte* ChainStamps::Level::Data(const Slot& slot) const
{
    return Bytes(slot) <= RoomBytes ? m_rooms[size_t(&slot - m_slots.data())].bytes : slot.apart.data();
}

ToneStampView ChainStamps::Level::Stamp(const Slot& slot) const
{
    const std::byte* data = Data(slot);
    const auto* runs = reinterpret_cast<const StampRun*>(data);
    const auto* tones = reinterpret_cast<const Tone*>(data + slot.runCount * sizeof(StampRun));
    return {{runs, slot.runCount}, {tones, slot.toneCount}, slot.left, slot.top, slot.right, slot.bottom};
}

std::uint16_t ChainStamps::Level::Store(Slot& slot, const ToneStampView& stamp)
{
    static_assert(RoomBytes <= UINT16_MAX && RoomBytes % alignof(StampRun) == 0);
    slot.left = stamp.left;
    slot.top = stamp.top;
    slot.right = stamp.right;
    slot.bottom = stamp.bottom;
    slot.runCount = std::uint32_t(stamp.runs.size());
    slot.toneCount = std::uint32_t(stamp.tones.size());
    const size_t bytes = Bytes(slot);
    slot.apart.resize(bytes <= RoomBytes ? 0 : bytes);
    std::byte* data = bytes <= RoomBytes ? m_rooms[size_t(&slot - m_slots.data())].bytes : slot.apart.data();
    std::copy(stamp.runs.begin(), stamp.runs.end(), reinterpret_cast<StampRun*>(data));
    std::copy(stamp.tones.begin(), stamp.tones.end(), reinterpret_cast<Tone*>(data + stamp.runs.size_bytes()));
    return bytes <= RoomBytes ? std::uint16_t(bytes) : 0;
}

const ChainStamps::Slot* ChainStamps::Level::Find(const Key& key, std::uint64_t hash)
{
    const size_t first = FirstWay(hash);
    for (size_t i = first; i < first + Ways; ++i) {
        Tag& tag = m_tags[i];
        if (tag.uses == 0 || tag.hash != hash)
            continue;
        // A matching hash nearly always means a matching key: the stamp,
        // whose place follows from the slot, is read in while the key is
        // compared.
        if (tag.roomBytes != 0)
            PrefetchBytes(m_rooms[i].bytes, tag.roomBytes);
        else
            PrefetchBytes(m_slots[i].apart.data(), m_slots[i].apart.size());
        if (m_slots[i].key == key) {
            tag.lastUse = m_clock;
            return &m_slots[i];
        }
    }
    return nullptr;
}

// Two chains of a frame may share a set of the seen hashes; the hash met
// longest ago gives way, so that neither pushes the other out for good.
std::uint32_t ChainStamps::Level::Meet(std::uint64_t hash)
{
    const size_t first = FirstSeen(hash);
    size_t oldest = first;
    for (size_t i = first; i < first + SeenWays; ++i) {
        Seen& seen = m_seen[i];
        if (seen.hash == hash) {
            seen.when = m_clock;
            return ++seen.meetings;
        }
        if (std::uint32_t(m_clock - seen.when) > std::uint32_t(m_clock - m_seen[oldest].when))
            oldest = i;
    }
    m_seen[oldest] = Seen {hash, m_clock, 1};
    return 1;
}

// A stamp laid down again since it was recorded, and lately, belongs to a
// chain that stands still: it keeps its place, so that chains met only a
// frame or two cannot push it out and have it recorded again. One recorded
// lately but not laid down again gives way only to a chain met more often
// than three times, so that more chains of a frame than a set's ways do not
// take turns at being recorded. Of the others, the one laid down longest ago
// gives way.
template<typename RecordTones>
ChainStamps::Slot* ChainStamps::Level::Record(const Key& key, std::uint64_t hash, std::uint32_t meetings,
                                              const RecordTones& recordTones)
{
    const size_t first = FirstWay(hash);
    // An empty slot counts as the oldest of all.
    const auto age = [this](const Tag& tag) { return tag.uses == 0 ? UINT32_MAX : std::uint32_t(m_clock - tag.lastUse); };
    size_t oldest = first + Ways;
    for (size_t i = first; i < first + Ways; ++i) {
        const Tag& tag = m_tags[i];
        const bool kept = tag.uses != 0 && age(tag) < RecentDraws && (tag.uses > 1 || meetings < 4);
        if (!kept && (oldest == first + Ways || age(tag) > age(m_tags[oldest])))
            oldest = i;
    }
    if (oldest == first + Ways)
        return nullptr;
    Tag& tag = m_tags[oldest];
    Slot& slot = m_slots[oldest];
    tag = Tag {};
    const std::optional<ToneStampView> stamp = recordTones();
    if (!stamp)
        return nullptr;
    slot.key = key;
    tag = Tag {hash, m_clock, 0, Store(slot, *stamp)};
    return &slot;
}

template<typename RecordTones>
bool ChainStamps::Level::Lay(CBitmap& bitmap, const Key& key, const Tile& first, const RecordTones& recordTones)
{
    ++m_clock;
    const std::uint64_t hash = Hash(key);
    const Slot* slot = Find(key, hash);
    if (!slot) {
        const std::uint32_t meetings = Meet(hash);
        if (meetings < 3)
            return false;
        slot = Record(key, hash, meetings, recordTones);
        if (!slot)
            return false;
    }
    Tag& tag = m_tags[size_t(slot - m_slots.data())];
    tag.uses += tag.uses != UINT16_MAX;
    // A chain is drawn once a frame, mostly in colours new to it: laid
    // straight from its tones.
    return Stamp(*slot).Draw(bitmap, key.left - slot->key.left, key.top - slot->key.top, first.GetColor(),
                             first.GetShadeColor());
}

ChainStamps::Result ChainStamps::Draw(CBitmap& bitmap, const Tile& first, FindCorners findCorners,
                                      const DrawStandIns& drawStandIns)
{
    // Made on the first call, so that no later frame allocates.
    Scratch(bitmap);
    if (!KeyOf(bitmap, first, m_key))
        return Result::Unstampable;
    // A chain met here often enough mostly moved here, and its shape's stamp
    // is copied in a fraction of the time drawing it takes.
    const auto recordTones = [&]() -> std::optional<ToneStampView> {
        findCorners(first, m_corners);
        if (ShapeKeyOf(bitmap, first, m_corners, m_shapeKey)) {
            if (const Slot* shape = m_shapes.Find(m_shapeKey, Hash(m_shapeKey))) {
                ToneStampView moved = m_shapes.Stamp(*shape);
                const int x = m_shapeKey.left - shape->key.left;
                const int y = m_shapeKey.top - shape->key.top;
                moved.left += x;
                moved.right += x;
                moved.top += y;
                moved.bottom += y;
                return moved;
            }
        }
        if (!m_recorded.RecordOver(m_scratch, m_key.left, m_key.top, m_key.right, m_key.bottom, drawStandIns))
            return std::nullopt;
        return m_recorded.View();
    };
    return m_placed.Lay(bitmap, m_key, first, recordTones) ? Result::Laid : Result::Missed;
}

bool ChainStamps::DrawMoved(CBitmap& bitmap, const Tile& first, const ChainCorners& corners,
                            const DrawStandIns& drawStandIns)
{
    Scratch(bitmap);
    const auto recordTones = [&]() -> std::optional<ToneStampView> {
        if (!m_recorded.RecordOver(m_scratch, m_shapeKey.left, m_shapeKey.top, m_shapeKey.right, m_shapeKey.bottom,
                                   drawStandIns))
            return std::nullopt;
        return m_recorded.View();
    };
    return ShapeKeyOf(bitmap, first, corners, m_shapeKey) && m_shapes.Lay(bitmap, m_shapeKey, first, recordTones);
}

}
