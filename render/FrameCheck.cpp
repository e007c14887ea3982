/*
 * Holds two compositions of one frame against each other by saving and swapping the model's state.
 * Before saves the starting pixels, radius and tile fields; Fast saves the first result and puts
 * the start back; Compare looks for a difference and then restores the first result. They must run
 * in that order on the same model, since each relies on the buffers the one before it filled.
 * Piece chains are moved out of the tiles and back, while the tiles' own fields are copied.
 */
#include "render/FrameCheck.h"

#include "platform/gdi/Bitmap.h"
#include "tiles/TileFields.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <type_traits>

namespace render {

namespace {

// Copies the listed fields alone, arrays element by element; m_pNext, which owns the next piece,
// is left as it was in both records.
void CopyFields(const Tile& from, Tile& to)
{
    ForEachTileField([&](const char*, auto field) {
        constexpr auto member = decltype(field)::member;
        if constexpr (std::is_array_v<std::remove_reference_t<decltype(from.*member)>>)
            std::ranges::copy(from.*member, std::begin(to.*member));
        else
            to.*member = from.*member;
    });
}

void Print(std::ostream& out, int value) { out << value; }
// Widened to int, as a stream would write a BYTE as a character.
void Print(std::ostream& out, BYTE value) { out << int(value); }
void Print(std::ostream& out, CPoint value) { out << '(' << value.x << ", " << value.y << ')'; }

// The first field in which the two records differ, as "name: fast F, plain P".
std::string FieldDifference(const Tile& fast, const Tile& plain)
{
    std::ostringstream out;
    ForEachTileField([&](const char* name, auto field) {
        constexpr auto member = decltype(field)::member;
        // The visit of the fields cannot be broken off, so once a difference is written the
        // remaining fields return here.
        if (out.tellp() > 0)
            return;
        const auto& a = fast.*member;
        const auto& b = plain.*member;
        if constexpr (std::is_array_v<std::remove_reference_t<decltype(a)>>) {
            for (size_t k = 0; k < std::size(a); ++k) {
                if (!(a[k] == b[k])) {
                    out << name << '[' << k << "]: fast ";
                    Print(out, a[k]);
                    out << ", plain ";
                    Print(out, b[k]);
                    return;
                }
            }
        } else if (!(a == b)) {
            out << name << ": fast ";
            Print(out, a);
            out << ", plain ";
            Print(out, b);
        }
    });
    return out.str();
}

std::vector<std::uint32_t>& CopyPixels(const CBitmap* canvas, std::vector<std::uint32_t>& to)
{
    to.clear();
    if (canvas && !canvas->IsNull())
        to.assign(canvas->Bits(), canvas->Bits() + size_t(canvas->Width()) * size_t(canvas->Height()));
    return to;
}

void PutPixels(const std::vector<std::uint32_t>& from, CBitmap* canvas)
{
    // Pixels saved at another canvas size are not written back, so the copy cannot run past the
    // bitmap.
    if (canvas && !canvas->IsNull() && from.size() == size_t(canvas->Width()) * size_t(canvas->Height()))
        std::ranges::copy(from, canvas->Bits());
}

// The grid tile whose rectangle holds the pixel, the last drawn if two
// share it; 0, the sheet, if none does.
int TileAt(const FrameCheck::Model& model, int x, int y)
{
    for (int i = model.count - 1; i >= 1; --i) {
        const Tile& tile = model.tiles[i];
        if (x >= tile.m_nLeft && x <= tile.m_nRight && y >= tile.m_nTop && y <= tile.m_nBottom)
            return i;
    }
    return 0;
}

}

void FrameCheck::Before(const Model& model)
{
    ++m_frame;
    CopyPixels(model.canvas, m_pixelsBefore);
    m_radiusBefore = *model.radius;
    // Fast fills m_tilesFast without sizing it, so both arrays are made here, and only when the
    // count changes.
    if (m_tileCount != model.count) {
        m_tileCount = model.count;
        m_tilesBefore = std::make_unique<Tile[]>(size_t(m_tileCount));
        m_tilesFast = std::make_unique<Tile[]>(size_t(m_tileCount));
    }
    for (int i = 0; i < model.count; ++i)
        CopyFields(model.tiles[i], m_tilesBefore[size_t(i)]);
}

void FrameCheck::Fast(const Model& model)
{
    CopyPixels(model.canvas, m_pixelsFast);
    PutPixels(m_pixelsBefore, model.canvas);
    m_radiusFast = *model.radius;
    *model.radius = m_radiusBefore;
    m_chainsFast.resize(size_t(model.count));
    for (int i = 0; i < model.count; ++i) {
        Tile& tile = model.tiles[i];
        CopyFields(tile, m_tilesFast[size_t(i)]);
        // The move leaves the tile's m_pNext null, so the plain composition starts without pieces
        // and cannot free or alter the fast ones.
        m_chainsFast[size_t(i)] = std::move(tile.m_pNext);
        CopyFields(m_tilesBefore[size_t(i)], tile);
    }
}

std::string FrameCheck::Compare(const Model& model)
{
    // Must come first: it reads the plain result from the model, which the lines below overwrite.
    std::string difference = FirstDifference(model);
    PutPixels(m_pixelsFast, model.canvas);
    *model.radius = m_radiusFast;
    for (int i = 0; i < model.count; ++i) {
        Tile& tile = model.tiles[i];
        tile.FreePieces();
        CopyFields(m_tilesFast[size_t(i)], tile);
        // Moving the pointer keeps every piece at its address, which FrameMemo records and
        // compares along with the fields.
        tile.m_pNext = std::move(m_chainsFast[size_t(i)]);
    }
    return difference;
}

std::string FrameCheck::FirstDifference(const Model& model) const
{
    std::ostringstream out;
    out << "frame " << m_frame << ": ";
    if (m_radiusFast != *model.radius) {
        out << "view field m_nRadius: fast " << m_radiusFast << ", plain " << *model.radius;
        return out.str();
    }
    for (int i = 0; i < model.count; ++i) {
        const Tile* fast = &m_tilesFast[size_t(i)];
        const Tile* plain = &model.tiles[i];
        // Piece 0 is the tile itself. The walk goes on while either chain has a piece, so with two
        // further fast pieces and one plain, piece 2 is reported as the fast frame's alone.
        for (int piece = 0; fast || plain; ++piece) {
            if (!fast || !plain) {
                out << "tile " << i << ", piece " << piece << ": " << (fast ? "only the fast frame has it"
                                                                             : "only the plain frame has it");
                return out.str();
            }
            if (std::string field = FieldDifference(*fast, *plain); !field.empty()) {
                out << "tile " << i;
                if (piece > 0)
                    out << ", piece " << piece;
                out << ", field " << field;
                return out.str();
            }
            // The saved copy of the tile has no chain of its own; its pieces are picked up from
            // m_chainsFast after piece 0.
            fast = piece == 0 ? m_chainsFast[size_t(i)].get() : fast->m_pNext.get();
            plain = plain->m_pNext.get();
        }
    }
    std::vector<std::uint32_t> plainPixels;
    CopyPixels(model.canvas, plainPixels);
    // Equal sizes are settled before the search, so reaching the end of one list means that all
    // pixels match; two empty lists match too.
    if (plainPixels.size() != m_pixelsFast.size()) {
        out << "the canvas changed size";
        return out.str();
    }
    const auto [fastAt, plainAt] = std::ranges::mismatch(m_pixelsFast, plainPixels);
    // Returns a new empty string, as `out` already holds the frame number.
    if (fastAt == m_pixelsFast.end())
        return {};
    // Rows follow one another without a gap: on a canvas 100 wide, index 250 is pixel (50, 2).
    const size_t at = size_t(fastAt - m_pixelsFast.begin());
    const int x = int(at % size_t(model.canvas->Width()));
    const int y = int(at / size_t(model.canvas->Width()));
    // Six digits are the least, not the most: a value with its top byte set prints eight, and two
    // of those still fit.
    char colours[48];
    std::snprintf(colours, sizeof colours, "fast %06X, plain %06X", unsigned(*fastAt), unsigned(*plainAt));
    out << "tile " << TileAt(model, x, y) << ", pixel (" << x << ", " << y << "): " << colours;
    return out.str();
}

}
