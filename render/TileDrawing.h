#pragma once

class CDC;
class Tile;

// Drawing of the sheet and of piece chains. The view's DrawBevelFrame and
// DrawPieceChain draw through these; they use no view state.
namespace render {

struct TileStamps;

// The sheet's four bevels, each filled and framed in black; the inside is
// left to the grid tiles. Nothing is drawn for a null tile. Laid from
// `stamps` where they serve, drawn call by call without them.
void DrawBevelFrame(CDC& dc, const Tile* sheet, TileStamps* stamps);

// A piece and, unless it is flat, the rest of its chain, laid from `stamps`
// where they serve, drawn call by call without them. Throws ResourceFailure
// when a brush cannot be made.
void DrawPieceChain(CDC& dc, const Tile* piece, TileStamps* stamps);

struct ChainCorners;

// The core corners of the bevelled pieces among a chain's first
// MaxChainPieces, found where the chain lies.
void FindChainCorners(const Tile& first, ChainCorners& found);

// A chain as its stamps record it: in the stand-in colours of ToneStamp,
// its first pieces around the core corners `found`.
void DrawChainStandIns(CDC& dc, const Tile& first, const ChainCorners& found);

}
