/*
 * Resets the stroke table for the chosen scene and fills it with that scene's starting shapes,
 * which the timer steps then move in place. SetupScene frees the table and calls one set-up
 * through the scene's row; the set-up places its shapes, adds their strokes and notes each table
 * index in m_nStrokeIndex. That slot array is the link to the steps and is not cleared between
 * scenes, so a set-up must fill every slot its step writes, or the step would move another scene's
 * stroke. Positions and sizes stay in the view, where the steps go on from them.
 */
#include "view/TaveloView.h"

#include "animation/Shapes.h"
#include "animation/Stroke.h"

#include <cstddef>

namespace {

// Points pair up as line ends: entries 0 and 1 are the first line, 2 and 3 the second.
constexpr CPoint kSceneLines[4] = {{80, 600}, {450, 350}, {60, 580}, {430, 330}};
constexpr CPoint kTitleLines[4] = {{77, 600}, {452, 350}, {55, 580}, {430, 330}};

bool InTable(int index)
{
    return index >= 0 && index < STROKE_TABLE_SIZE;
}

} // namespace

int CTaveloView::FirstFreeStroke() const
{
    // The lowest free entry wins, so after a reset strokes lie in the order they were added: scene
    // 3 puts its fixed lines in 0 and 1, rectangle 1 in 2 to 5, rectangle 2 in 6 to 9 and the
    // triangle in 10 to 12.
    for (int i = 0; i < STROKE_TABLE_SIZE; ++i)
        if (m_pStrokes[i].m_nActive == 0)
            return i;
    return -1;
}

// The timer rewrites a shape's sides through the slots recorded here.
void CTaveloView::AddSides(int firstSlot, std::span<const anim::Segment> sides)
{
    // On a full table the slot receives -1, which SetLineStroke later refuses, so the side is left
    // out and its ticks do nothing.
    for (std::size_t i = 0; i < sides.size(); ++i)
        m_nStrokeIndex[firstSlot + i] = AddLineStroke(sides[i].x1, sides[i].y1, sides[i].x2, sides[i].y2);
}

// Adding takes the first free entry and writes it as Set does.
int CTaveloView::AddLineStroke(int x1, int y1, int x2, int y2)
{
    const int index = FirstFreeStroke();
    if (index < 0)
        return -1;
    // The entry must be marked in use first, because SetLineStroke refuses one whose m_nActive is
    // not 1.
    m_pStrokes[index].m_nActive = 1;
    return SetLineStroke(index, x1, y1, x2, y2);
}

int CTaveloView::AddCircleStroke(int cx, int cy, int r)
{
    const int index = FirstFreeStroke();
    if (index < 0)
        return -1;
    m_pStrokes[index].m_nActive = 1;
    return SetCircleStroke(index, cx, cy, r);
}

// An index outside the table counts as a free entry: a slot that no set-up
// filled must not reach past the table.
int CTaveloView::SetLineStroke(int index, int x1, int y1, int x2, int y2)
{
    // The range test must stand first: it keeps a slot's -1 from being used to index the table.
    if (!InTable(index) || m_pStrokes[index].m_nActive != 1)
        return -1;
    Stroke& s = m_pStrokes[index];
    s.m_nKind = STROKE_LINE;
    s.m_nX1 = x1;
    s.m_nY1 = y1;
    s.m_nX2 = x2;
    s.m_nY2 = y2;
    return index;
}

int CTaveloView::SetCircleStroke(int index, int cx, int cy, int r)
{
    if (!InTable(index) || m_pStrokes[index].m_nActive != 1)
        return -1;
    Stroke& s = m_pStrokes[index];
    // The line's ends keep whatever an earlier use left in them, so a reader must go by m_nKind.
    s.m_nKind = STROKE_CIRCLE;
    s.m_nCircleX = cx;
    s.m_nCircleY = cy;
    s.m_nCircleRadius = r;
    return index;
}

void CTaveloView::SetupScene()
{
    m_nStep = 0;
    m_nColorStep = 0;
    // This also drops the lines drawn with the mouse. Timers are not stopped here.
    for (int i = 0; i < STROKE_TABLE_SIZE; ++i)
        m_pStrokes[i].m_nActive = 0;

    // A scene without a row leaves the table empty.
    if (const SceneRow* row = FindScene(m_nScene))
        (this->*row->setup)();
}

void CTaveloView::AddFixedLines(const CPoint ends[4])
{
    for (int i = 0; i < 2; ++i) {
        // Both members are overwritten on the second pass, so afterwards they hold the ends of the
        // second line.
        m_ptLineFrom = ends[2 * i];
        m_ptLineTo = ends[2 * i + 1];
        m_nStrokeIndex[SLOT_FIXED_LINES + i] =
            AddLineStroke(m_ptLineFrom.x, m_ptLineFrom.y, m_ptLineTo.x, m_ptLineTo.y);
    }
}

void CTaveloView::PlaceRect1()
{
    // StepScene3 works from the same start, 158 and 202, written out again there, as it does for
    // rectangle 2 and the triangle. Change both places together, or the shape jumps on the first
    // tick.
    m_ptRect1 = CPoint(158, 202);
    m_nRect1Width = 220;
    m_nRect1Height = 350;
    AddSides(SLOT_RECT1, anim::CornerRect(m_ptRect1, m_nRect1Width, m_nRect1Height));
}

void CTaveloView::PlaceRect2Upright()
{
    m_ptRect2 = CPoint(92, 92);
    m_nRect2Width = 197;
    m_nRect2Height = 197;
    AddSides(SLOT_RECT2, anim::CornerRect(m_ptRect2, m_nRect2Width, m_nRect2Height));
}

void CTaveloView::PlaceRect2Slanted()
{
    m_ptRect2 = CPoint(92, 92);
    m_nRect2Width = 197;
    m_nRect2Height = 197;
    // The slant reaches 50 pixels beyond the width, so StepScene6 bounces this shape as 247 wide
    // while the member stays 197.
    AddSides(SLOT_RECT2, anim::SlantedRect(m_ptRect2, m_nRect2Width, m_nRect2Height));
}

void CTaveloView::PlaceTriangle()
{
    m_ptTriangle = CPoint(98, 316);
    m_nTriangleSize = 150;
    AddSides(SLOT_TRIANGLE, anim::AnchoredTriangle(m_ptTriangle, m_nTriangleSize));
}

void CTaveloView::AddDriftShapes()
{
    AddFixedLines(kSceneLines);
    PlaceRect1();
    PlaceRect2Upright();
    PlaceTriangle();
}

void CTaveloView::PlaceCentre()
{
    // Whole-number halves: an odd width of 465 would give 232.
    m_ptCenter = CPoint(m_nAreaWidth / 2, m_nAreaHeight / 2);
}

void CTaveloView::AddInnerCircle()
{
    // Centre and radius are read at the time of the call, so a set-up that wants its own values
    // must assign them first.
    m_nStrokeIndex[SLOT_INNER_CIRCLE] = AddCircleStroke(m_ptCenter.x, m_ptCenter.y, m_nRadius);
}

void CTaveloView::AddOuterCircle()
{
    m_nStrokeIndex[SLOT_OUTER_CIRCLE] = AddCircleStroke(m_ptCenter.x, m_ptCenter.y, 210);
}

// A rotating hand.
void CTaveloView::SetupScene1()
{
    PlaceCentre();
    // The hand starts at 3 o'clock, the place of step 0. At 60 steps of one second each, a turn
    // takes a minute.
    m_nStrokeIndex[SLOT_HAND] = AddLineStroke(m_ptCenter.x, m_ptCenter.y, m_ptCenter.x + 210, m_ptCenter.y);
    SetTimer(TIMER_MOTION, 1000, nullptr);
}

// A rotating hand inside a circle; the first tick makes the hand 200 long.
void CTaveloView::SetupScene2()
{
    PlaceCentre();
    m_ptOrbit = CPoint(m_ptCenter.x + 190, m_ptCenter.y);
    // This slot is also the first fixed line's, so a scene with this hand cannot add the fixed
    // lines as well.
    m_nStrokeIndex[SLOT_ORBIT_HAND] = AddLineStroke(m_ptCenter.x, m_ptCenter.y, m_ptOrbit.x, m_ptOrbit.y);
    AddOuterCircle();
    SetTimer(TIMER_MOTION, 1000, nullptr);
}

// Shapes that drift.
void CTaveloView::SetupScene3()
{
    // StepScene3 starts over after 360 ticks, which at 200 ms is every 72 seconds.
    SetTimer(TIMER_MOTION, 200, nullptr);
    AddDriftShapes();
}

// Shapes that bounce. The circles take the centre and radius as they stand.
void CTaveloView::SetupScene4()
{
    SetTimer(TIMER_MOTION, 20, nullptr);
    // Pixels per tick for rectangle 1, rectangle 2 and the triangle, in that order. Bounce flips
    // the signs as it goes, so they are set afresh on every start.
    m_ptVelocity[0] = CPoint(3, 2);
    m_ptVelocity[1] = CPoint(-1, -2);
    m_ptVelocity[2] = CPoint(2, -4);
    AddDriftShapes();
    AddInnerCircle();
    AddOuterCircle();
}

// Colour only: the motion timer keeps whatever period it had.
void CTaveloView::SetupScene5()
{
    SetTimer(TIMER_COLOR, 10, nullptr);
}

// Shapes and a circle that bounce.
void CTaveloView::SetupScene6()
{
    SetTimer(TIMER_MOTION, 120, nullptr);
    SetTimer(TIMER_COLOR, 10, nullptr);
    m_ptVelocity[0] = CPoint(8, 5);
    m_ptVelocity[1] = CPoint(-4, -6);
    m_ptVelocity[2] = CPoint(6, -10);
    // The fourth velocity belongs to the inner circle, which moves in this scene but not in scene
    // 4.
    m_ptVelocity[3] = CPoint(-6, 8);
    AddFixedLines(kSceneLines);
    PlaceRect1();
    PlaceRect2Slanted();
    PlaceTriangle();
    // StepScene6 moves m_ptCenter, so without this a second run would start both circles where the
    // last one left off.
    PlaceCentre();
    m_nRadius = 100;
    AddInnerCircle();
    AddOuterCircle();
}

// Shapes that breathe, shear and turn. m_nAngle carries over from the last run.
void CTaveloView::SetupScene7()
{
    SetTimer(TIMER_MOTION, 120, nullptr);
    SetTimer(TIMER_COLOR, 10, nullptr);
    // StepScene7 negates these steps at its limits; setting them here makes each run start in the
    // same direction.
    m_nRadiusStep = 6;
    m_nWidthStep = 10;
    m_nHeightStep = -8;
    m_nSkewStep = 8;
    AddFixedLines(kSceneLines);

    // The same place as PlaceRect1's, given by its centre: 158 + 220 / 2 = 268 and 202 + 350 / 2 =
    // 377.
    m_ptRect1 = CPoint(268, 377);
    m_nRect1Width = 220;
    m_nRect1Height = 350;
    AddSides(SLOT_RECT1, anim::CentredRect(m_ptRect1, m_nRect1Width, m_nRect1Height));

    m_ptRect2 = CPoint(210, 170);
    m_nRect2Width = 198;
    m_nRect2Height = 190;
    // Growing by 8 a tick, the skew reaches 162 on the 14th tick, passes 156 and turns back.
    m_nSkew = 50;
    AddSides(SLOT_RECT2, anim::CentredSlantedRect(m_ptRect2, m_nRect2Width, m_nRect2Height, m_nSkew));

    m_ptTriangle = CPoint(150, 390);
    m_nTriangleSize = 100;
    const auto v = anim::CentredTriangleVertices(m_ptTriangle, m_nTriangleSize);
    m_ptVertex1 = v[0];
    m_ptVertex2 = v[1];
    m_ptVertex3 = v[2];
    AddSides(SLOT_TRIANGLE, anim::TriangleSides(v));

    PlaceCentre();
    // Growing by 6 a tick, the radius reaches 160 on the tenth tick, which still passes, and turns
    // back at 166 on the next.
    m_nRadius = 100;
    AddInnerCircle();
}

// The title screen sets no timer: the constructor runs it before there is a window.
void CTaveloView::SetupTitle()
{
    AddFixedLines(kTitleLines);
    PlaceRect1();
    PlaceRect2Slanted();
    PlaceTriangle();
    // The centre comes from the area size, which the constructor must therefore have set before it
    // runs the title.
    PlaceCentre();
    m_nRadius = 100;
    AddInnerCircle();
    AddOuterCircle();
}
