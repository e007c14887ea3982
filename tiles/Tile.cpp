#include "tiles/Tile.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

// Sums of canvas coordinates never leave 32 bits; for values that would, wrap
// like the hardware instead of invoking undefined behaviour.
int WrapAdd(int a, int b)
{
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

int WrapSub(int a, int b)
{
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Three quarters of a component, truncated toward zero; 64 bits so that a
// component past 2^31 / 3 cannot overflow.
int ThreeQuarters(int c)
{
    return static_cast<int>(static_cast<std::int64_t>(c) * 3 / 4);
}

} // namespace

Tile::Tile()
{
    ClearRecord();
}

Tile::~Tile() = default;

void Tile::SetBounds(int left, int top, int right, int bottom)
{
    m_nLeft = left;
    m_nTop = top;
    m_nRight = right;
    m_nBottom = bottom;
}

void Tile::SetInset(int inset)
{
    m_nInset = inset;
}

void Tile::SetColor(int r, int g, int b)
{
    m_nR = r;
    m_nG = g;
    m_nB = b;
}

COLORREF Tile::GetColor() const
{
    return RGB(m_nR, m_nG, m_nB);
}

COLORREF Tile::GetShadeColor() const
{
    return RGB(ThreeQuarters(m_nR), ThreeQuarters(m_nG), ThreeQuarters(m_nB));
}

void Tile::GetTopBevel(CPoint quad[4]) const
{
    const int i = m_nInset;
    quad[0] = CPoint(m_nLeft, m_nTop);
    quad[1] = CPoint(WrapAdd(m_nLeft, i), WrapAdd(m_nTop, i));
    quad[2] = CPoint(WrapSub(m_nRight, i), WrapAdd(m_nTop, i));
    quad[3] = CPoint(m_nRight, m_nTop);
}

void Tile::GetBottomBevel(CPoint quad[4]) const
{
    const int i = m_nInset;
    quad[0] = CPoint(m_nLeft, m_nBottom);
    quad[1] = CPoint(WrapAdd(m_nLeft, i), WrapSub(m_nBottom, i));
    quad[2] = CPoint(WrapSub(m_nRight, i), WrapSub(m_nBottom, i));
    quad[3] = CPoint(m_nRight, m_nBottom);
}

void Tile::GetLeftBevel(CPoint quad[4]) const
{
    const int i = m_nInset;
    quad[0] = CPoint(m_nLeft, m_nTop);
    quad[1] = CPoint(m_nLeft, m_nBottom);
    quad[2] = CPoint(WrapAdd(m_nLeft, i), WrapSub(m_nBottom, i));
    quad[3] = CPoint(WrapAdd(m_nLeft, i), WrapAdd(m_nTop, i));
}

void Tile::GetRightBevel(CPoint quad[4]) const
{
    const int i = m_nInset;
    quad[0] = CPoint(m_nRight, m_nTop);
    quad[1] = CPoint(m_nRight, m_nBottom);
    quad[2] = CPoint(WrapSub(m_nRight, i), WrapSub(m_nBottom, i));
    quad[3] = CPoint(WrapSub(m_nRight, i), WrapAdd(m_nTop, i));
}

// Fields that a role does not use start at zero, so reading one before its
// owner writes it is harmless rather than undefined.
void Tile::ClearRecord()
{
    std::fill(std::begin(m_ptCut), std::end(m_ptCut), CPoint(0, 0));
    std::fill(std::begin(m_ptSlit), std::end(m_ptSlit), CPoint(0, 0));
    ClearAllButLists();
}

// A list holds two points a record; a count past its room has filled it.
void Tile::ClearPiece()
{
    std::fill_n(m_ptCut, 2 * std::clamp(m_nCutCount, 0, MaxCrossings), CPoint(0, 0));
    std::fill_n(m_ptSlit, 2 * std::clamp(m_nSlitCount, 0, MaxCrossings), CPoint(0, 0));
    ClearAllButLists();
}

void Tile::ClearAllButLists()
{
    SetBounds(0, 0, 100, 100);
    m_nInset = 0;
    SetColor(0, 0, 0);
    std::fill(std::begin(m_ptVertex), std::end(m_ptVertex), CPoint(0, 0));
    m_nVertexCount = 0;
    std::fill(std::begin(m_nEdgeWidth), std::end(m_nEdgeWidth), 0);
    m_nCutCount = 0;
    m_nSlitCount = 0;
    m_bLongCut = 0;
    std::fill(std::begin(m_bCutIsLong), std::end(m_bCutIsLong), BYTE(0));
}

void Tile::FreePieces()
{
    if (m_pNext) {
        m_pNext->FreePieces();
        m_pNext.reset();
    }
}
