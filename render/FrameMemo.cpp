#include "render/FrameMemo.h"

#include "platform/gdi/DC.h"
#include "tiles/Tile.h"
#include "tiles/TileFields.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace render {

namespace {

// The values of a tile or piece are those laying, cutting or drawing reads,
// less its colours, and the address of its next piece. The fields of fixed
// size come first, as the record lists them, the lists among them copied
// and compared as memory; then the crossings. Crossings past a list's count
// are never read (laying writes at the count, cutting and drawing read below
// it), so only the counted ones are kept: a tile without crossings is a few
// dozen values, a fraction of its size, and a paint that reuses the last
// frame reads little memory.
template <typename Field>
constexpr bool IsCounted()
{
    return Field::extent == FieldExtent::Cuts || Field::extent == FieldExtent::Slits;
}

template <typename Field>
constexpr bool IsFixed()
{
    return Field::use != FieldUse::Colour && !IsCounted<Field>();
}

// A list of ints or points, as opposed to one of bytes.
template <typename Field>
constexpr bool IsMemory()
{
    using Type = TileFieldType<Field>;
    return std::is_array_v<Type> && sizeof(Type) == size_t(MaxFieldInts<Field>()) * sizeof(int);
}

// The fixed values, the next piece's address (two values) last.
constexpr size_t FixedValues = [] {
    size_t values = 2;
    ForEachTileField([&](const char*, auto field) {
        if constexpr (IsFixed<decltype(field)>())
            values += size_t(MaxFieldInts<decltype(field)>());
    });
    return values;
}();

// The most values one tile or piece gives.
constexpr size_t MaxRecordValues = [] {
    size_t values = FixedValues;
    ForEachTileField([&](const char*, auto field) {
        if constexpr (IsCounted<decltype(field)>())
            values += size_t(MaxFieldInts<decltype(field)>());
    });
    return values;
}();

// Where the field lies in the values of a tile or piece.
template <auto Member>
constexpr size_t ValueAt()
{
    size_t at = 0;
    bool found = false;
    ForEachTileField([&](const char*, auto field) {
        using Field = decltype(field);
        if constexpr (IsFixed<Field>()) {
            found = found || std::is_same_v<Field, TileField<Member, Field::use, Field::extent, Field::axis>>;
            if (!found)
                at += size_t(MaxFieldInts<Field>());
        }
    });
    return at;
}

// The bounds, which the partial redraw tells a tile in place by.
constexpr size_t LeftAt = ValueAt<&Tile::m_nLeft>();
constexpr size_t TopAt = ValueAt<&Tile::m_nTop>();
constexpr size_t RightAt = ValueAt<&Tile::m_nRight>();
constexpr size_t BottomAt = ValueAt<&Tile::m_nBottom>();
static_assert(std::max({LeftAt, TopAt, RightAt, BottomAt}) < FixedValues);

// Calls fixed(field, at) for each fixed field with the place of its first
// value, then counted(field) for each counted one.
template <typename Fixed, typename Counted>
void ForEachMemoField(Fixed&& fixed, Counted&& counted)
{
    size_t at = 0;
    ForEachTileField([&](const char*, auto field) {
        if constexpr (IsFixed<decltype(field)>()) {
            fixed(field, at);
            at += size_t(MaxFieldInts<decltype(field)>());
        }
    });
    ForEachTileField([&](const char*, auto field) {
        if constexpr (IsCounted<decltype(field)>())
            counted(field);
    });
}

std::uintptr_t NextAddress(const Tile& t)
{
    return reinterpret_cast<std::uintptr_t>(t.m_pNext.get());
}

// Calls put(v) for each of the first `entries` entries of a list, a point
// as its x and y.
template <typename Entry, typename Put>
void PutEntries(const Entry* list, int entries, Put&& put)
{
    for (int i = 0; i < entries; ++i) {
        if constexpr (std::is_same_v<Entry, CPoint>) {
            put(list[i].x);
            put(list[i].y);
        } else {
            put(int(list[i]));
        }
    }
}

// How many values a tile or piece gives.
size_t FieldCount(const Tile& t)
{
    size_t values = FixedValues;
    ForEachMemoField([](auto, size_t) {},
                     [&](auto field) {
                         using Field = decltype(field);
                         values += size_t(ReadEntries<Field>(t) * IntsPerEntry<Field>());
                     });
    return values;
}

// Writes the FieldCount(t) values of `t` from `value` on.
void WriteFields(const Tile& t, int* value)
{
    int* counted = value + FixedValues;
    ForEachMemoField(
        [&](auto field, size_t at) {
            using Field = decltype(field);
            const auto& v = t.*Field::member;
            if constexpr (IsMemory<Field>())
                std::memcpy(value + at, v, sizeof v);
            else if constexpr (std::is_array_v<TileFieldType<Field>>)
                PutEntries(v, MaxFieldInts<Field>(), [to = value + at](int x) mutable { *to++ = x; });
            else
                value[at] = int(v);
        },
        [&](auto field) {
            using Field = decltype(field);
            PutEntries(t.*Field::member, ReadEntries<Field>(t), [&](int x) { *counted++ = x; });
        });
    value[FixedValues - 2] = int(NextAddress(t) & 0xFFFFFFFFu);
    value[FixedValues - 1] = int(NextAddress(t) >> 32);
}

// The bits in which the `Bytes` bytes at `a` and `b` differ, folded into
// one word: inline, with no test between the words.
template <size_t Bytes>
std::uint64_t Differences(const void* a, const void* b)
{
    static_assert(Bytes % sizeof(std::uint32_t) == 0);
    std::uint64_t differences = 0;
    size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= Bytes; at += sizeof(std::uint64_t)) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, static_cast<const char*>(a) + at, sizeof x);
        std::memcpy(&y, static_cast<const char*>(b) + at, sizeof y);
        differences |= x ^ y;
    }
    if constexpr (Bytes % sizeof(std::uint64_t) != 0) {
        std::uint32_t x;
        std::uint32_t y;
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
    std::uint64_t differences = 0;
    const auto differ = [&differences](int a, int b) { differences |= std::uint32_t(a ^ b); };
    const int* counted = recorded + FixedValues;
    ForEachMemoField(
        [&](auto field, size_t at) {
            using Field = decltype(field);
            const auto& v = t.*Field::member;
            if constexpr (IsMemory<Field>())
                differences |= Differences<sizeof v>(v, recorded + at);
            else if constexpr (std::is_array_v<TileFieldType<Field>>)
                PutEntries(v, MaxFieldInts<Field>(),
                           [&differ, from = recorded + at](int x) mutable { differ(x, *from++); });
            else
                differ(int(v), recorded[at]);
        },
        [&](auto field) {
            using Field = decltype(field);
            PutEntries(t.*Field::member, ReadEntries<Field>(t), [&](int x) { differ(x, *counted++); });
        });
    differ(int(NextAddress(t) & 0xFFFFFFFFu), recorded[FixedValues - 2]);
    differ(int(NextAddress(t) >> 32), recorded[FixedValues - 1]);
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

FrameMemo::Colours::Colours(const Tile& tile)
{
    auto at = values.begin();
    ForEachTileField([&](const char*, auto field) {
        using Field = decltype(field);
        if constexpr (Field::use == FieldUse::Colour) {
            static_assert(!std::is_array_v<TileFieldType<Field>>);
            *at++ = int(tile.*Field::member);
        }
    });
}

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
        if (ChainIs(tile, recorded))
            continue;
        // The sheet is cut by nothing, and no tile moves while the strokes
        // move: a sheet that differs, or a tile in another place, is
        // another grid.
        const bool inPlace = recorded.size() >= FixedValues && recorded[LeftAt] == tile.m_nLeft &&
                             recorded[TopAt] == tile.m_nTop && recorded[RightAt] == tile.m_nRight &&
                             recorded[BottomAt] == tile.m_nBottom;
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
        if (!ChainIs(input.tiles[i], m_fields.Tile(i)))
            return false;
    }
    return true;
}

void FrameMemo::Fields::Reserve(int count)
{
    const size_t tiles = size_t(std::max(count, 0));
    m_values.reserve(tiles * MaxRecordValues);
    m_tileAt.reserve(tiles + 1);
}

void FrameMemo::Fields::Gather(const Input& input)
{
    m_size = 0;
    m_tileAt.clear();
    for (int i = 0; i <= input.gridTiles; ++i) {
        m_tileAt.push_back(m_size);
        for (const ::Tile* t = &input.tiles[i]; t; t = t->m_pNext.get()) {
            const size_t n = FieldCount(*t);
            if (m_size + n > m_values.size())
                m_values.resize(m_size + n);
            WriteFields(*t, m_values.data() + m_size);
            m_size += n;
        }
    }
    m_tileAt.push_back(m_size);
}

std::span<const int> FrameMemo::Fields::Tile(int index) const
{
    const size_t first = m_tileAt[size_t(index)];
    return {m_values.data() + first, m_tileAt[size_t(index) + 1] - first};
}

bool FrameMemo::SameColors(const Input& input) const
{
    for (int i = 0; i <= m_tileCount; ++i) {
        if (!(Colours(input.tiles[i]) == m_colors[i]))
            return false;
    }
    return true;
}

}
