#include "view/TaveloView.h"

#include "animation/Shapes.h"
#include "animation/Stroke.h"

#include <cmath>
#include <cstddef>

using anim::Add;
using anim::FloorToInt;
using anim::Neg;
using anim::Sub;

void CTaveloView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_MOTION) {
        if (const SceneRow* row = FindScene(m_nScene); row && row->step)
            (this->*row->step)();
    } else if (nIDEvent == TIMER_COLOR) {
        StepColor();
    }
    Invalidate(FALSE);
    Default();
}

// Rewrites a shape's sides in place, in the slots its set-up recorded.
void CTaveloView::SetSides(int firstSlot, std::span<const anim::Segment> sides)
{
    for (std::size_t i = 0; i < sides.size(); ++i)
        SetLineStroke(m_nStrokeIndex[firstSlot + i], sides[i].x1, sides[i].y1, sides[i].x2, sides[i].y2);
}

// Painting reads the counter only in scenes whose colours cycle, which keep
// it below 100; elsewhere it only counts up, and stops at the top of the
// int range.
void CTaveloView::StepColor()
{
    m_nColorStep = Add(m_nColorStep, 1);
    const SceneRow* row = FindScene(m_nScene);
    if (row && row->colors == render::ColorRule::Cycle && m_nColorStep >= 100)
        m_nColorStep = 0;
}

// The hand turns 6 degrees a tick, clockwise from 3 o'clock.
void CTaveloView::StepScene1()
{
    m_nStep = Add(m_nStep, 1);
    if (m_nStep >= 60)
        m_nStep = 0;
    const double a = m_nStep * 0.10471966666666667;
    SetLineStroke(m_nStrokeIndex[SLOT_HAND], m_ptCenter.x, m_ptCenter.y,
                  Add(m_ptCenter.x, FloorToInt(std::cos(a) * 210)),
                  Add(m_ptCenter.y, FloorToInt(std::sin(a) * 210)));
}

// The hand turns 6 degrees a tick and is 200 long.
void CTaveloView::StepScene2()
{
    m_nStep = Add(m_nStep, 1);
    if (m_nStep >= 360)
        m_nStep = 0;
    const double a = m_nStep * 3.14159 / 30.0;
    m_ptOrbit.x = FloorToInt(std::cos(a) * 200 + m_ptCenter.x);
    m_ptOrbit.y = FloorToInt(std::sin(a) * 200 + m_ptCenter.y);
    SetLineStroke(m_nStrokeIndex[SLOT_ORBIT_HAND], m_ptCenter.x, m_ptCenter.y, m_ptOrbit.x, m_ptOrbit.y);
}

// Positions follow from the step counter alone; every 360 ticks the shapes
// jump back to their starting places.
void CTaveloView::StepScene3()
{
    m_nStep = Add(m_nStep, 1);
    if (m_nStep >= 360)
        m_nStep = 0;
    const int c = m_nStep;

    // Rectangle 1 is folded back by negating the coordinate that passed a limit.
    m_ptRect1 = CPoint(Sub(158, c), Sub(202, c));
    const long long edge = static_cast<long long>(m_nMargin) + 6;
    const long long right = static_cast<long long>(m_nAreaWidth) - m_nMargin - 6 - m_nRect1Width;
    const long long bottom = static_cast<long long>(m_nAreaHeight) - m_nMargin - 6 - m_nRect1Height;
    if (m_ptRect1.y < edge)
        m_ptRect1.y = Neg(m_ptRect1.y);
    else if (m_ptRect1.x > right)
        m_ptRect1.x = Neg(m_ptRect1.x);
    else if (m_ptRect1.y > bottom)
        m_ptRect1.y = Neg(m_ptRect1.y);
    else if (m_ptRect1.x < edge)
        m_ptRect1.x = Neg(m_ptRect1.x);
    SetSides(SLOT_RECT1, anim::CornerRect(m_ptRect1, m_nRect1Width, m_nRect1Height));

    m_ptRect2 = CPoint(Add(c, 92), Add(c, 92));
    SetSides(SLOT_RECT2, anim::CornerRect(m_ptRect2, m_nRect2Width, m_nRect2Height));

    m_ptTriangle = CPoint(Add(c, 98), Sub(316, c));
    SetSides(SLOT_TRIANGLE, anim::AnchoredTriangle(m_ptTriangle, m_nTriangleSize));
}

void CTaveloView::BounceRect1()
{
    anim::Bounce(m_ptRect1, m_ptVelocity[0],
                 anim::ShapeLimits(m_nAreaWidth, m_nAreaHeight, m_nRect1Width, m_nRect1Height));
    SetSides(SLOT_RECT1, anim::CornerRect(m_ptRect1, m_nRect1Width, m_nRect1Height));
}

void CTaveloView::BounceTriangle()
{
    anim::Bounce(m_ptTriangle, m_ptVelocity[2],
                 anim::ShapeLimits(m_nAreaWidth, m_nAreaHeight, m_nTriangleSize, m_nTriangleSize));
    SetSides(SLOT_TRIANGLE, anim::AnchoredTriangle(m_ptTriangle, m_nTriangleSize));
}

void CTaveloView::StepScene4()
{
    BounceRect1();
    anim::Bounce(m_ptRect2, m_ptVelocity[1],
                 anim::ShapeLimits(m_nAreaWidth, m_nAreaHeight, m_nRect2Width, m_nRect2Height));
    SetSides(SLOT_RECT2, anim::CornerRect(m_ptRect2, m_nRect2Width, m_nRect2Height));
    BounceTriangle();
}

// As scene 4 with a slanted rectangle 2, plus the inner circle; the outer
// circle stays where the set-up put it.
void CTaveloView::StepScene6()
{
    BounceRect1();
    anim::Bounce(m_ptRect2, m_ptVelocity[1],
                 anim::ShapeLimits(m_nAreaWidth, m_nAreaHeight,
                                   static_cast<long long>(m_nRect2Width) + 50, m_nRect2Height));
    SetSides(SLOT_RECT2, anim::SlantedRect(m_ptRect2, m_nRect2Width, m_nRect2Height));
    BounceTriangle();
    anim::Bounce(m_ptCenter, m_ptVelocity[3], anim::CircleLimits(m_nAreaWidth, m_nAreaHeight, m_nRadius));
    SetCircleStroke(m_nStrokeIndex[SLOT_INNER_CIRCLE], m_ptCenter.x, m_ptCenter.y, m_nRadius);
}

// Nothing travels: rectangle 1 breathes, rectangle 2 shears, the triangle
// turns and the inner circle pulses. Each limit is tested after the change.
void CTaveloView::StepScene7()
{
    m_nAngle = Add(m_nAngle, 1);
    if (m_nAngle > 360)
        m_nAngle = 0;

    // Width and height share one chain of tests, so once the height stays
    // past its limit the width's lower limit is never tested again.
    m_nRect1Width = Add(m_nRect1Width, m_nWidthStep);
    m_nRect1Height = Add(m_nRect1Height, m_nHeightStep);
    if (m_nRect1Width > 340)
        m_nWidthStep = Neg(m_nWidthStep);
    else if (m_nRect1Height > 400)
        m_nHeightStep = Neg(m_nHeightStep);
    else if (m_nRect1Width < 80)
        m_nWidthStep = Neg(m_nWidthStep);
    else if (m_nRect1Height < 100)
        m_nHeightStep = Neg(m_nHeightStep);
    SetSides(SLOT_RECT1, anim::CentredRect(m_ptRect1, m_nRect1Width, m_nRect1Height));

    m_nSkew = Add(m_nSkew, m_nSkewStep);
    if (m_nSkew > 156 || m_nSkew < -156)
        m_nSkewStep = Neg(m_nSkewStep);
    SetSides(SLOT_RECT2, anim::CentredSlantedRect(m_ptRect2, m_nRect2Width, m_nRect2Height, m_nSkew));

    const auto v = anim::TurnedTriangleVertices(m_ptTriangle, m_nTriangleSize, m_nAngle);
    m_ptVertex1 = v[0];
    m_ptVertex2 = v[1];
    m_ptVertex3 = v[2];
    SetSides(SLOT_TRIANGLE, anim::TriangleSides(v));

    m_nRadius = Add(m_nRadius, m_nRadiusStep);
    if (m_nRadius > 160 || m_nRadius < 40)
        m_nRadiusStep = Neg(m_nRadiusStep);
    SetCircleStroke(m_nStrokeIndex[SLOT_INNER_CIRCLE], m_ptCenter.x, m_ptCenter.y, m_nRadius);
}
