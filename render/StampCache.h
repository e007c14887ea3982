#pragma once

#include "platform/gdi/Types.h"
#include "render/PixelStamp.h"
#include "render/ToneStamp.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace render {

// Stamps of drawings that recur frame after frame: each shape is recorded
// once, and kept in a few pairs of colours. All the storage of a shape is
// made when the shape is first met, so a running scene allocates nothing.
class StampCache {
public:
    // What a drawing's pixels depend on besides its two colours.
    struct Shape {
        int kind;
        int left;
        int top;
        int right;
        int bottom;
        int inset;
        int areaWidth;
        int areaHeight;

        friend bool operator==(const Shape&, const Shape&) = default;
    };

    StampCache();

    // The stamp of `shape` in the two colours; `record` makes its tone stamp
    // the first time the shape is met. Null when the shape's drawing cannot
    // be stamped. Valid until the next call.
    template <typename Record>
    const PixelStamp* Find(const Shape& shape, COLORREF face, COLORREF shade, Record record)
    {
        Entry* entry = Lookup(shape);
        if (!entry)
            entry = &Add(shape, record());
        return InColors(*entry, face, shade);
    }

private:
    // The grid needs a few shapes: one per bevel width and the sheet.
    static constexpr size_t MaxShapes = 32;
    // Pixels of stamps kept per shape: sixteen colour pairs for a tile, the
    // ten palette colours and their blends; two for the sheet.
    static constexpr size_t PixelsPerShape = 1 << 16;
    static constexpr size_t MaxColorsPerShape = 16;

    struct Entry {
        Shape shape;
        std::optional<ToneStamp> tones;
        std::vector<PixelStamp> colored;
        // The stamp to give new colours when none has them: the oldest.
        size_t next = 0;
    };

    Entry* Lookup(const Shape& shape);
    Entry& Add(const Shape& shape, std::optional<ToneStamp> tones);
    static const PixelStamp* InColors(Entry& entry, COLORREF face, COLORREF shade);

    std::vector<Entry> m_entries;
    size_t m_lastFound = 0;
};

}
