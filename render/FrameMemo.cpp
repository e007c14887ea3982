#include "render/FrameMemo.h"

#include "platform/gdi/DC.h"
#include "tiles/Tile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

namespace render {

namespace {

// A crossing list holds up to 6 pairs; its count may run past that.
constexpr int MaxCrossings = 6;

// Where the vertices, the edge widths and the counted crossings lie in the
// values of a tile or piece.
constexpr size_t VerticesAt = 11;
constexpr size_t WidthsAt = VerticesAt + 2 * 8;
constexpr size_t CrossingsAt = WidthsAt + 8;

// The most values one tile or piece gives.
constexpr size_t MaxRecordFields = CrossingsAt + 2 * 2 * MaxCrossings + MaxCrossings + 2 * 2 * MaxCrossings;

// The values of a tile or piece are those laying, cutting or drawing reads,
// less its colour. Crossings past a list's count are never read (laying
// writes at the count, cutting and drawing read below it), so only the
// counted ones are kept: a tile without crossings is a few dozen values, a
// fraction of its size, and a paint that reuses the last frame reads little
// memory. The bounds come first, as the partial redraw tells a tile in
// place by them; the vertices and edge widths follow as they lie in the
// tile, to be copied and compared as memory.
template <typename Put>
void PutHead(const Tile& t, Put put)
{
    const auto next = reinterpret_cast<std::uintptr_t>(t.m_pNext.get());
    for (int v : {t.m_nLeft, t.m_nTop, t.m_nRight, t.m_nBottom, t.m_nInset, t.m_nVertexCount, t.m_nCutCount,
                  t.m_nSlitCount, int(t.m_bLongCut), int(next & 0xFFFFFFFFu), int(next >> 32)})
        put(v);
}

static_assert(sizeof(Tile::m_ptVertex) == (WidthsAt - VerticesAt) * sizeof(int));
static_assert(sizeof(Tile::m_nEdgeWidth) == (CrossingsAt - WidthsAt) * sizeof(int));

template <typename Put>
void PutCrossings(const Tile& t, Put put)
{
    const int cuts = std::clamp(t.m_nCutCount, 0, MaxCrossings);
    const int slits = std::clamp(t.m_nSlitCount, 0, MaxCrossings);
    for (int i = 0; i < 2 * cuts; ++i) {
        put(t.m_ptCut[i].x);
        put(t.m_ptCut[i].y);
    }
    for (int i = 0; i < cuts; ++i)
        put(int(t.m_bCutIsLong[i]));
    for (int i = 0; i < 2 * slits; ++i) {
        put(t.m_ptSlit[i].x);
        put(t.m_ptSlit[i].y);
    }
}

// How many values a tile or piece gives.
size_t FieldCount(const Tile& t)
{
    const int cuts = std::clamp(t.m_nCutCount, 0, MaxCrossings);
    const int slits = std::clamp(t.m_nSlitCount, 0, MaxCrossings);
    return CrossingsAt + size_t(5 * cuts + 4 * slits);
}

// The bytes of a tile or piece that a repaint reads to compare it and sets
// its colour in: from its start to its colour.
size_t ComparedBytes()
{
    static const size_t bytes = [] {
        const Tile t;
        return size_t(reinterpret_cast<const char*>(&t.m_nB + 1) - reinterpret_cast<const char*>(&t));
    }();
    return bytes;
}

// Asks for the compared bytes of the tile and pieces at `records` to be
// read in from memory. The pieces lie wherever cutting made them, and a
// paint after some time finds them in no cache: each would be a wait on
// memory, one after the other along the chain. A piece since freed is
// asked for in vain: reading ahead never faults.
void ReadAhead(std::span<const std::uintptr_t> records)
{
    const size_t bytes = ComparedBytes();
    for (const std::uintptr_t address : records) {
        for (size_t offset = 0; offset < bytes; offset += 64)
            __builtin_prefetch(reinterpret_cast<const void*>(address + offset));
        __builtin_prefetch(reinterpret_cast<const void*>(address + bytes - 1));
    }
}

// How many grid tiles ahead of the one compared are read in, with their
// pieces.
constexpr int ReadAheadTiles = 8;

// Writes the FieldCount(t) values of `t` from `value` on.
void WriteFields(const Tile& t, int* value)
{
    PutHead(t, [&](int v) { *value++ = v; });
    std::memcpy(value, t.m_ptVertex, sizeof(t.m_ptVertex));
    std::memcpy(value + (WidthsAt - VerticesAt), t.m_nEdgeWidth, sizeof(t.m_nEdgeWidth));
    value += CrossingsAt - VerticesAt;
    PutCrossings(t, [&](int v) { *value++ = v; });
}

// The bits in which the `Bytes` bytes at `a` and `b` differ, folded into
// one word: inline, with no test between the words.
template <size_t Bytes>
std::uint64_t Differences(const void* a, const void* b)
{
    static_assert(Bytes % sizeof(std::uint64_t) == 0);
    std::uint64_t differences = 0;
    for (size_t at = 0; at < Bytes; at += sizeof(std::uint64_t)) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, static_cast<const char*>(a) + at, sizeof x);
        std::memcpy(&y, static_cast<const char*>(b) + at, sizeof y);
        differences |= x ^ y;
    }
    return differences;
}

// True when the values of `t` are the `recorded` ones, FieldCount(t) of
// them. Records are nearly always equal: the values are compared with no
// test between them, every difference folded into one.
bool FieldsAre(const Tile& t, const int* recorded)
{
    std::uint64_t differences = Differences<sizeof(t.m_ptVertex)>(t.m_ptVertex, recorded + VerticesAt) |
                                Differences<sizeof(t.m_nEdgeWidth)>(t.m_nEdgeWidth, recorded + WidthsAt);
    const int* value = recorded;
    PutHead(t, [&](int v) { differences |= std::uint32_t(v ^ *value++); });
    value = recorded + CrossingsAt;
    PutCrossings(t, [&](int v) { differences |= std::uint32_t(v ^ *value++); });
    return differences == 0;
}

// True when the fields of `tile` and its pieces are the `recorded` ones.
bool ChainIs(const Tile& tile, std::span<const int> recorded)
{
    for (const Tile* t = &tile; t; t = t->m_pNext.get()) {
        const size_t n = FieldCount(*t);
        if (n > recorded.size())
            return false;
        if (!FieldsAre(*t, recorded.data()))
            return false;
        recorded = recorded.subspan(n);
    }
    return recorded.empty();
}

}

FrameMemo::Color::Color(const Tile& tile) : r(tile.m_nR), g(tile.m_nG), b(tile.m_nB) {}

FrameMemo::Scene::Scene(const Input& input)
    : scene(input.scene)
    , center(input.center)
    , canvas(input.canvas)
    , canvasBitmap(input.canvas ? input.canvas->GetCurrentBitmap() : nullptr)
    , pictures {input.pictures[0], input.pictures[1], input.pictures[2], input.pictures[3]}
{
}

FrameMemo::Reuse FrameMemo::Compare(const Input& input) const
{
    if (!SameCrossings(input))
        return Reuse::Nothing;
    return Scene(input) == m_scene && SameColors(input) ? Reuse::Frame : Reuse::Crossings;
}

void FrameMemo::Remember(const Input& input, Reuse reused)
{
    if (reused == Reuse::Nothing) {
        m_tiles = input.tiles;
        m_tileCount = input.gridTiles;
        m_strokes.assign(input.strokes.begin(), input.strokes.end());
        m_fields.Gather(input);
        m_valid = true;
    }
    if (reused != Reuse::Frame) {
        m_colors.clear();
        for (int i = 0; i <= m_tileCount; ++i)
            m_colors.emplace_back(input.tiles[i]);
        m_scene = Scene(input);
    }
}

bool FrameMemo::ChangedTiles(const Input& input, std::vector<int>& changed) const
{
    changed.clear();
    if (!m_valid || input.tiles != m_tiles || input.gridTiles != m_tileCount || !(Scene(input) == m_scene) ||
        !SameColors(input))
        return false;
    for (int i = 0; i <= m_tileCount; ++i) {
        const Tile& tile = input.tiles[i];
        const std::span<const int> recorded = m_fields.Tile(i);
        if (i + ReadAheadTiles <= m_tileCount)
            ReadAhead(m_fields.Records(i + ReadAheadTiles));
        if (ChainIs(tile, recorded))
            continue;
        // The sheet is cut by nothing, and no tile moves while the strokes
        // move: a sheet that differs, or a tile in another place, is
        // another grid.
        const bool inPlace = recorded.size() >= 4 && recorded[0] == tile.m_nLeft && recorded[1] == tile.m_nTop &&
                             recorded[2] == tile.m_nRight && recorded[3] == tile.m_nBottom;
        if (i == 0 || !inPlace)
            return false;
        changed.push_back(i);
    }
    return true;
}

void FrameMemo::Prepare(int count)
{
    Forget();
    m_fields.Reserve(count);
}

void FrameMemo::Forget()
{
    m_valid = false;
}

// Laying the same strokes again over tiles whose crossings are as the last
// laying left them writes the same values again, and cutting them gives the
// same pieces, but for the colours, which the tiles pass on to their pieces.
bool FrameMemo::SameCrossings(const Input& input) const
{
    return m_valid && input.tiles == m_tiles && input.gridTiles == m_tileCount && SameStrokes(input) &&
           SameRecords(input);
}

bool FrameMemo::SameStrokes(const Input& input) const
{
    return std::ranges::equal(input.strokes, m_strokes);
}

bool FrameMemo::SameRecords(const Input& input) const
{
    for (int i = 0; i <= m_tileCount; ++i) {
        if (i + ReadAheadTiles <= m_tileCount)
            ReadAhead(m_fields.Records(i + ReadAheadTiles));
        if (!ChainIs(input.tiles[i], m_fields.Tile(i)))
            return false;
    }
    return true;
}

void FrameMemo::Fields::Reserve(int count)
{
    const size_t tiles = size_t(std::max(count, 0));
    m_values.reserve(tiles * MaxRecordFields);
    m_tileAt.reserve(tiles + 1);
    m_records.reserve(tiles);
}

void FrameMemo::Fields::Gather(const Input& input)
{
    m_size = 0;
    m_tileAt.clear();
    m_records.clear();
    for (int i = 0; i <= input.gridTiles; ++i) {
        m_tileAt.push_back({m_size, m_records.size()});
        for (const ::Tile* t = &input.tiles[i]; t; t = t->m_pNext.get()) {
            const size_t n = FieldCount(*t);
            if (m_size + n > m_values.size())
                m_values.resize(m_size + n);
            WriteFields(*t, m_values.data() + m_size);
            m_size += n;
            m_records.push_back(reinterpret_cast<std::uintptr_t>(t));
        }
    }
    m_tileAt.push_back({m_size, m_records.size()});
}

std::span<const int> FrameMemo::Fields::Tile(int index) const
{
    const size_t first = m_tileAt[size_t(index)].value;
    return {m_values.data() + first, m_tileAt[size_t(index) + 1].value - first};
}

std::span<const std::uintptr_t> FrameMemo::Fields::Records(int index) const
{
    const size_t first = m_tileAt[size_t(index)].record;
    return {m_records.data() + first, m_tileAt[size_t(index) + 1].record - first};
}

bool FrameMemo::SameColors(const Input& input) const
{
    for (int i = 0; i <= m_tileCount; ++i) {
        if (!(Color(input.tiles[i]) == m_colors[i]))
            return false;
    }
    return true;
}

}
