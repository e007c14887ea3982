#pragma once

#include "tiles/Tile.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>

// Who reads a field of a tile or piece.
enum class FieldUse {
    // Laying and cutting, never drawing.
    Laid,
    // Drawing too.
    Drawn,
    // Drawing, as a colour: every frame may set it without laying anew.
    Colour,
};

// How much of a list field its readers read.
enum class FieldExtent {
    Whole,
    // One entry a vertex, and a flat piece (no vertices) drawn as its first four.
    Outline,
    // One entry a vertex; none for a flat piece.
    Bevels,
    // The same share of the list for each counted cut, or slit.
    Cuts,
    Slits,
};

// The axis an int field is a place on, so that it moves with the chain.
enum class FieldAxis { None, X, Y };

template <auto Member, FieldUse Use, FieldExtent Extent = FieldExtent::Whole, FieldAxis Axis = FieldAxis::None>
struct TileField {
    static constexpr auto member = Member;
    static constexpr FieldUse use = Use;
    static constexpr FieldExtent extent = Extent;
    static constexpr FieldAxis axis = Axis;
};

// Every field of a Tile record but its chain, each with its name and who
// reads how much of it, in the order of the record. Whatever must take a
// record whole (the frame check) or what drawing depends on (the frame memo,
// the chain stamps' keys, the drawing boxes) walks this list, so that a
// field added to the record, or newly drawn, is named here once and taken
// everywhere.
template <typename Visit>
constexpr void ForEachTileField(Visit&& visit)
{
    using enum FieldUse;
    using enum FieldExtent;
    visit("m_nLeft", TileField<&Tile::m_nLeft, Drawn, Whole, FieldAxis::X> {});
    visit("m_nRight", TileField<&Tile::m_nRight, Drawn, Whole, FieldAxis::X> {});
    visit("m_nTop", TileField<&Tile::m_nTop, Drawn, Whole, FieldAxis::Y> {});
    visit("m_nBottom", TileField<&Tile::m_nBottom, Drawn, Whole, FieldAxis::Y> {});
    visit("m_nInset", TileField<&Tile::m_nInset, Drawn> {});
    visit("m_nVertexCount", TileField<&Tile::m_nVertexCount, Drawn> {});
    visit("m_nCutCount", TileField<&Tile::m_nCutCount, Drawn> {});
    visit("m_nSlitCount", TileField<&Tile::m_nSlitCount, Drawn> {});
    visit("m_bLongCut", TileField<&Tile::m_bLongCut, Laid> {});
    visit("m_bCutIsLong", TileField<&Tile::m_bCutIsLong, Laid, Cuts> {});
    visit("m_ptVertex", TileField<&Tile::m_ptVertex, Drawn, Outline> {});
    visit("m_nEdgeWidth", TileField<&Tile::m_nEdgeWidth, Drawn, Bevels> {});
    visit("m_nR", TileField<&Tile::m_nR, Colour> {});
    visit("m_nG", TileField<&Tile::m_nG, Colour> {});
    visit("m_nB", TileField<&Tile::m_nB, Colour> {});
    visit("m_ptCut", TileField<&Tile::m_ptCut, Drawn, Cuts> {});
    visit("m_ptSlit", TileField<&Tile::m_ptSlit, Drawn, Slits> {});
}

// The field's type as the record holds it.
template <typename Field>
using TileFieldType = std::remove_reference_t<decltype(std::declval<Tile&>().*Field::member)>;

// The ints one entry of the field holds: a point is two.
template <typename Field>
constexpr int IntsPerEntry()
{
    using Entry = std::remove_extent_t<TileFieldType<Field>>;
    return std::is_same_v<Entry, CPoint> ? 2 : 1;
}

// The most ints the field holds.
template <typename Field>
constexpr int MaxFieldInts()
{
    using Type = TileFieldType<Field>;
    return int(std::is_array_v<Type> ? std::extent_v<Type> : 1) * IntsPerEntry<Field>();
}

// The entries of the field that its readers read in `t`.
template <typename Field>
int ReadEntries(const Tile& t)
{
    using Type = TileFieldType<Field>;
    if constexpr (!std::is_array_v<Type>) {
        return 1;
    } else {
        constexpr int room = int(std::extent_v<Type>);
        const auto perCrossing = [](int count) {
            return std::clamp(count, 0, Tile::MaxCrossings) * (room / Tile::MaxCrossings);
        };
        static_assert(!(Field::extent == FieldExtent::Cuts || Field::extent == FieldExtent::Slits) ||
                      room % Tile::MaxCrossings == 0);
        const int vertices = std::clamp(t.m_nVertexCount, 0, Tile::MaxVertices);
        if constexpr (Field::extent == FieldExtent::Whole)
            return room;
        else if constexpr (Field::extent == FieldExtent::Outline)
            return vertices == 0 ? 4 : vertices;
        else if constexpr (Field::extent == FieldExtent::Bevels)
            return vertices;
        else if constexpr (Field::extent == FieldExtent::Cuts)
            return perCrossing(t.m_nCutCount);
        else
            return perCrossing(t.m_nSlitCount);
    }
}

// What drawing reads of a tile or piece but its colours, in the order of the
// list: onPoint(p) for each point, onValue(v, axis) for each other int.
template <typename OnValue, typename OnPoint>
void ForEachDrawnValue(const Tile& t, OnValue&& onValue, OnPoint&& onPoint)
{
    ForEachTileField([&](const char*, auto field) {
        using Field = decltype(field);
        if constexpr (Field::use == FieldUse::Drawn) {
            const auto& value = t.*Field::member;
            if constexpr (std::is_array_v<TileFieldType<Field>>) {
                const int n = ReadEntries<Field>(t);
                for (int i = 0; i < n; ++i) {
                    if constexpr (IntsPerEntry<Field>() == 2)
                        onPoint(value[i]);
                    else
                        onValue(int(value[i]), Field::axis);
                }
            } else {
                onValue(int(value), Field::axis);
            }
        }
    });
}

// True when the two records hold the same colours.
inline bool SameColours(const Tile& a, const Tile& b)
{
    bool same = true;
    ForEachTileField([&](const char*, auto field) {
        using Field = decltype(field);
        if constexpr (Field::use == FieldUse::Colour)
            same = same && a.*Field::member == b.*Field::member;
    });
    return same;
}

// The ints of the fields `Use` names, at most.
template <FieldUse Use>
constexpr int MaxUsedInts()
{
    int ints = 0;
    ForEachTileField([&](const char*, auto field) {
        if constexpr (decltype(field)::use == Use)
            ints += MaxFieldInts<decltype(field)>();
    });
    return ints;
}
