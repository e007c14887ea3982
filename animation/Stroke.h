#pragma once

constexpr int STROKE_LINE = 0;
constexpr int STROKE_CIRCLE = 1;
constexpr int STROKE_TABLE_SIZE = 100;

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
