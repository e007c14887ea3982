#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CBitmap;
class Tile;

namespace render {

// A frame composed the fast way held against the same frame drawn plainly:
// every pixel of the canvas, every field of every tile and piece, and the
// one view field composing writes (scene 1's radius). The caller composes
// the fast way, hands the result over (Fast), composes plainly from the
// state put back, and asks for the difference (Compare), which puts the
// fast frame back: the fast paths then go on from their own frame, their
// pieces the very records they left.
class FrameCheck {
public:
    // What composing reads and writes: the canvas (null when the view has
    // none yet), the tiles (the sheet first) and the radius.
    struct Model {
        CBitmap* canvas;
        Tile* tiles;
        int count;
        int* radius;
    };

    // Keeps the state a frame starts from.
    void Before(const Model& model);
    // Keeps what the fast composition left, and puts back the state the
    // frame started from, without pieces.
    void Fast(const Model& model);
    // The first difference between what the plain composition left and
    // what the fast one did, naming the frame (counted from 1), the tile
    // and the field or pixel; empty when there is none. The fast frame is
    // put back either way.
    std::string Compare(const Model& model);

private:
    std::string FirstDifference(const Model& model) const;

    std::uint64_t m_frame = 0;
    int m_radiusBefore = 0;
    int m_radiusFast = 0;
    std::vector<std::uint32_t> m_pixelsBefore;
    std::vector<std::uint32_t> m_pixelsFast;
    // The tiles' own fields before the frame and after the fast one, and
    // the chains the fast one left.
    std::unique_ptr<Tile[]> m_tilesBefore;
    std::unique_ptr<Tile[]> m_tilesFast;
    int m_tileCount = 0;
    std::vector<std::unique_ptr<Tile>> m_chainsFast;
};

}
