#include "render/StampCache.h"

#include <algorithm>

namespace render {

StampCache::StampCache()
{
    m_entries.reserve(MaxShapes);
}

// Neighbouring tiles mostly share their shape.
StampCache::Entry* StampCache::Lookup(const Shape& shape)
{
    if (m_lastFound < m_entries.size() && m_entries[m_lastFound].shape == shape)
        return &m_entries[m_lastFound];
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].shape == shape) {
            m_lastFound = i;
            return &m_entries[i];
        }
    }
    return nullptr;
}

// A run of ever new shapes starts the cache afresh rather than growing it.
StampCache::Entry& StampCache::Add(const Shape& shape, std::optional<ToneStamp> tones)
{
    if (m_entries.size() == MaxShapes)
        m_entries.clear();
    Entry& entry = m_entries.emplace_back(Entry {shape, std::move(tones), {}, 0});
    m_lastFound = m_entries.size() - 1;
    if (entry.tones) {
        const size_t pixels = std::max<size_t>(entry.tones->Tones().size(), 1);
        const size_t colors = std::clamp<size_t>(PixelsPerShape / pixels, 1, MaxColorsPerShape);
        // Every stamp starts in black, which is a pair of colours like any other.
        entry.colored.assign(colors, PixelStamp(*entry.tones, 0, 0));
    }
    return entry;
}

const PixelStamp* StampCache::InColors(Entry& entry, COLORREF face, COLORREF shade)
{
    if (!entry.tones)
        return nullptr;
    for (const PixelStamp& stamp : entry.colored) {
        if (stamp.Face() == face && stamp.Shade() == shade)
            return &stamp;
    }
    PixelStamp& oldest = entry.colored[entry.next];
    entry.next = (entry.next + 1) % entry.colored.size();
    oldest.Recolor(face, shade);
    return &oldest;
}

}
