#pragma once

#include "tiles/Tile.h"

// Every field of a Tile record but its chain, each with its name, in the
// order of the record. Whatever must take a record whole (the frame check
// that copies and compares it) walks this list, so that a field added to
// the record is named here once and taken everywhere.
template <typename Visit>
constexpr void ForEachTileField(Visit&& visit)
{
    visit("m_nLeft", &Tile::m_nLeft);
    visit("m_nRight", &Tile::m_nRight);
    visit("m_nTop", &Tile::m_nTop);
    visit("m_nBottom", &Tile::m_nBottom);
    visit("m_nInset", &Tile::m_nInset);
    visit("m_nVertexCount", &Tile::m_nVertexCount);
    visit("m_nCutCount", &Tile::m_nCutCount);
    visit("m_nSlitCount", &Tile::m_nSlitCount);
    visit("m_bLongCut", &Tile::m_bLongCut);
    visit("m_bCutIsLong", &Tile::m_bCutIsLong);
    visit("m_ptVertex", &Tile::m_ptVertex);
    visit("m_nEdgeWidth", &Tile::m_nEdgeWidth);
    visit("m_nR", &Tile::m_nR);
    visit("m_nG", &Tile::m_nG);
    visit("m_nB", &Tile::m_nB);
    visit("m_ptCut", &Tile::m_ptCut);
    visit("m_ptSlit", &Tile::m_ptSlit);
}
