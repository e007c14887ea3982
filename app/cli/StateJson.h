#pragma once

#include "platform/gdi/Types.h"

#include <nlohmann/json.hpp>

#include <map>

class CTaveloView;
class Tile;

namespace cli {

// The model of the view as JSON: the scene and its counters, the timers,
// the geometric members by their names without prefix, the active strokes
// and every grid tile with its crossings and pieces.
class StateJson {
public:
    static nlohmann::json Of(const CTaveloView& view, const std::map<UINT_PTR, UINT>& timers);

private:
    static nlohmann::json Geometry(const CTaveloView& view);
    static nlohmann::json Strokes(const CTaveloView& view);
    static nlohmann::json GridTile(const Tile& tile, int index);
    static nlohmann::json Piece(const Tile& piece);
};

} // namespace cli
