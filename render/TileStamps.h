#pragma once

#include "render/ChainStamps.h"
#include "render/StampCache.h"
#include "render/ToneStamp.h"

#include <optional>

namespace render {

// The stamps that stand in for drawing tiles and the sheet, made on the
// first drawing with all the storage they keep. A view keeps one for its
// canvas; drawing with none draws call by call.
struct TileStamps {
    StampCache shapes;
    ChainStamps chains;
    // The sheet, drawn once a frame and mostly in colours new to it, is
    // laid straight from its tones rather than kept in colours.
    std::optional<StampCache::Shape> sheetShape;
    std::optional<ToneStamp> sheet;
};

}
