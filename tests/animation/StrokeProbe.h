/*
 * Turns the view's stroke table into plain values that tests can compare and GoogleTest can print.
 * A slot of m_nStrokeIndex leads to a table entry, which is read as a Segment or a Circle;
 * UsedEntries instead walks the table from its start and returns Entry values. Line and Ring build
 * the expected entries in the same form. Tick drives the view by calling its timer handler
 * directly, so no time passes.
 */
#pragma once

#include "animation/Shapes.h"
#include "animation/Stroke.h"
#include "view/TaveloView.h"

#include <ostream>
#include <vector>

namespace anim {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// the type it prints.
inline void PrintTo(const Segment& s, std::ostream* os)
{
    *os << "(" << s.x1 << ", " << s.y1 << ") to (" << s.x2 << ", " << s.y2 << ")";
}
} // namespace anim

inline void PrintTo(const CPoint& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}

namespace probe {

using anim::Segment;

struct Circle {
    int cx, cy, r;
    friend bool operator==(const Circle&, const Circle&) = default;
    friend void PrintTo(const Circle& c, std::ostream* os)
    {
        *os << "circle (" << c.cx << ", " << c.cy << ") radius " << c.r;
    }
};

inline Segment LineOf(const Stroke& s)
{
    return {s.m_nX1, s.m_nY1, s.m_nX2, s.m_nY2};
}

inline Circle CircleOf(const Stroke& s)
{
    return {s.m_nCircleX, s.m_nCircleY, s.m_nCircleRadius};
}

// Valid only for a slot the current scene has filled, because the index stored there is used as it
// stands.
inline Segment LineInSlot(const CTaveloView& v, int slot)
{
    return LineOf(v.m_pStrokes[v.m_nStrokeIndex[slot]]);
}

inline Circle CircleInSlot(const CTaveloView& v, int slot)
{
    return CircleOf(v.m_pStrokes[v.m_nStrokeIndex[slot]]);
}

// Number of entries in use; -1 when they are not a prefix of the table.
inline int UsedPrefix(const CTaveloView& v)
{
    int used = 0;
    while (used < STROKE_TABLE_SIZE && v.m_pStrokes[used].m_nActive == 1)
        ++used;
    // The rest must be free: entries used, free, used give a count of 1 here and then -1. An
    // m_nActive other than 0 or 1 also ends in -1.
    for (int i = used; i < STROKE_TABLE_SIZE; ++i)
        if (v.m_pStrokes[i].m_nActive != 0)
            return -1;
    return used;
}

// One entry as painting reads it: kind and the fields of that kind.
struct Entry {
    int kind;
    Segment line;
    Circle circle;
    friend bool operator==(const Entry& a, const Entry& b)
    {
        // The fields of the other kind are ignored, so a line equals a line whatever their circles
        // hold.
        return a.kind == b.kind && (a.kind == STROKE_LINE ? a.line == b.line : a.circle == b.circle);
    }
    friend void PrintTo(const Entry& e, std::ostream* os)
    {
        if (e.kind == STROKE_LINE)
            anim::PrintTo(e.line, os);
        else
            PrintTo(e.circle, os);
    }
};

inline Entry Line(int x1, int y1, int x2, int y2)
{
    return {STROKE_LINE, {x1, y1, x2, y2}, {}};
}

inline Entry Ring(int cx, int cy, int r)
{
    return {STROKE_CIRCLE, {}, {cx, cy, r}};
}

// Stops at the first free entry; compare UsedPrefix as well when a gap matters.
inline std::vector<Entry> UsedEntries(const CTaveloView& v)
{
    std::vector<Entry> entries;
    // Only the fields of the entry's own kind have been written.
    for (int i = 0; i < STROKE_TABLE_SIZE && v.m_pStrokes[i].m_nActive == 1; ++i) {
        const Stroke& s = v.m_pStrokes[i];
        entries.push_back(s.m_nKind == STROKE_LINE ? Entry{STROKE_LINE, LineOf(s), {}}
                                                   : Entry{STROKE_CIRCLE, {}, CircleOf(s)});
    }
    return entries;
}

inline void Tick(CTaveloView& v, int count, UINT_PTR id = 1)
{
    for (int i = 0; i < count; ++i)
        v.OnTimer(id);
}

} // namespace probe
