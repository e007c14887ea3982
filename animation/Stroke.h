#pragma once

#include "platform/gdi/Types.h"

constexpr int STROKE_LINE = 0;
constexpr int STROKE_CIRCLE = 1;
constexpr int STROKE_TABLE_SIZE = 100;

// Slots of the view's m_nStrokeIndex: where a set-up records the table
// index of each stroke that the timer moves.
constexpr int SLOT_HAND = 0;         // scene 1's turning line
constexpr int SLOT_FIXED_LINES = 1;  // the two fixed lines, slots 1 and 2
constexpr int SLOT_ORBIT_HAND = 1;   // scene 2's turning line, in the first fixed line's slot
constexpr int SLOT_RECT1 = 3;        // rectangle 1's sides, top, right, bottom, left: slots 3 to 6
constexpr int SLOT_RECT2 = 7;        // rectangle 2's sides, in the same order: slots 7 to 10
constexpr int SLOT_TRIANGLE = 11;    // the triangle's three sides: slots 11 to 13
constexpr int SLOT_INNER_CIRCLE = 14; // radius m_nRadius about m_ptCenter
constexpr int SLOT_OUTER_CIRCLE = 15; // radius 210 about m_ptCenter
constexpr int STROKE_SLOT_COUNT = 16;

// The view's window timers.
constexpr UINT_PTR TIMER_MOTION = 1; // moves the shapes
constexpr UINT_PTR TIMER_COLOR = 2;  // cycles the colours

// One entry of the view's stroke table: a line or a circle.
class Stroke {
public:
    // Sets no field: SetupScene writes m_nActive of every entry before use.
    Stroke() {}
    virtual ~Stroke() = default;

    int m_nKind;
    int m_nX1;
    int m_nY1;
    int m_nX2;
    int m_nY2;
    int m_nCircleX;
    int m_nCircleY;
    int m_nCircleRadius;
    int m_nActive;
};
