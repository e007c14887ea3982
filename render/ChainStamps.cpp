#include "render/ChainStamps.h"

#include "tiles/Tile.h"

#include <algorithm>
#include <climits>

namespace render {

namespace {

// A chain has one or two pieces; a crossing list of more than 5 is not drawn.
constexpr int MaxChainPieces = 2;
constexpr int MaxDrawnCrossings = 5;
constexpr int MaxVertices = 8;

}

ChainStamps::ChainStamps()
{
    ToneStamp empty;
    m_slots.reserve(SlotCount);
    for (size_t i = 0; i < SlotCount; ++i) {
        Slot& slot = m_slots.emplace_back(Slot {{}, false, empty});
        slot.tones.Reserve(TonesPerSlot);
    }
}

bool ChainStamps::Key::operator==(const Key& other) const
{
    return size == other.size && std::equal(values.begin(), values.begin() + size, other.values.begin());
}

// The pieces' records as drawing reads them, and the target's size, which
// clipping depends on. Null for a chain that cannot be stamped: longer than
// two pieces, or pieces of different colours.
std::optional<ChainStamps::Key> ChainStamps::KeyOf(const CBitmap& bitmap, const Tile& first)
{
    Key key;
    const auto add = [&key](int v) { key.values[key.size++] = v; };
    const auto addPoint = [&](CPoint p) {
        add(p.x);
        add(p.y);
        key.left = std::min(key.left, p.x);
        key.top = std::min(key.top, p.y);
        key.right = std::max(key.right, p.x);
        key.bottom = std::max(key.bottom, p.y);
    };
    key.left = key.top = INT_MAX;
    key.right = key.bottom = INT_MIN;
    add(bitmap.Width());
    add(bitmap.Height());
    int pieces = 0;
    for (const Tile* piece = &first; piece; piece = piece->m_pNext.get()) {
        if (++pieces > MaxChainPieces || piece->GetColor() != first.GetColor())
            return std::nullopt;
        const int n = std::clamp(piece->m_nVertexCount, 0, MaxVertices);
        add(n);
        add(piece->m_nLeft);
        add(piece->m_nTop);
        add(piece->m_nRight);
        add(piece->m_nBottom);
        // A flat piece is its first four vertices and ends the chain.
        for (int i = 0; i < (n == 0 ? 4 : n); ++i) {
            addPoint(piece->m_ptVertex[i]);
            add(n == 0 ? 0 : piece->m_nEdgeWidth[i]);
        }
        for (const auto& [points, count] : {std::pair {piece->m_ptCut, piece->m_nCutCount},
                                            std::pair {piece->m_ptSlit, piece->m_nSlitCount}}) {
            const int drawn = count <= MaxDrawnCrossings ? std::max(count, 0) : 0;
            add(drawn);
            for (int i = 0; i < 2 * drawn; ++i)
                addPoint(points[i]);
        }
        if (n == 0)
            break;
    }
    // Fills and lines stay within the box of the points they are given, and
    // every inner corner lies within its piece; one pixel more takes in the
    // right and bottom ends.
    key.right += 1;
    key.bottom += 1;
    return key;
}

size_t ChainStamps::Hash(const Key& key)
{
    size_t h = 0;
    for (size_t i = 0; i < key.size; ++i)
        h = (h ^ std::uint32_t(key.values[i])) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 32);
}

CBitmap& ChainStamps::Scratch(const CBitmap& like)
{
    if (m_scratch.Width() != like.Width() || m_scratch.Height() != like.Height()) {
        m_scratch.CreateCompatibleBitmap(nullptr, like.Width(), like.Height());
        std::fill_n(m_scratch.Bits(), size_t(like.Width()) * size_t(like.Height()), ToneStamp::Untouched);
    }
    return m_scratch;
}

bool ChainStamps::Draw(CBitmap& bitmap, const Tile& first, const DrawStandIns& drawStandIns)
{
    // Made on the first call, so that no later frame allocates.
    CBitmap& scratch = Scratch(bitmap);
    const std::optional<Key> key = KeyOf(bitmap, first);
    if (!key)
        return false;
    Slot& slot = m_slots[Hash(*key) % m_slots.size()];
    if (!(slot.key == *key)) {
        slot.key = *key;
        slot.recorded = false;
        return false;
    }
    const COLORREF face = first.GetColor();
    const COLORREF shade = first.GetShadeColor();
    if (!slot.recorded) {
        if (!slot.tones.RecordOver(scratch, key->left, key->top, key->right, key->bottom, drawStandIns)) {
            slot.key = Key {};
            return false;
        }
        slot.recorded = true;
    }
    // A chain is drawn once a frame, mostly in colours new to it: laid
    // straight from its tones.
    return slot.tones.Draw(bitmap, face, shade);
}

}
