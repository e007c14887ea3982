#pragma once

#include <cstdint>
#include <memory>

// Pixels a bitmap draws on that the bitmap does not own: memory shared with
// a display server, say, which reads it while it shows a frame. Its owner
// marks it lent while something else reads the pixels (a write must wait
// until that is done), and behind while it shows another memory's pixels
// in place of its own (a read or write must bring its own up to date
// first); the hooks then run before the access. A bitmap made compatible
// with one on such memory may take its pixels from the same place, and a
// copy of another bitmap's pixels over the whole of it may show them where
// they lie instead.
class BitmapMemory {
public:
    explicit BitmapMemory(std::uint32_t* pPixels) : m_pPixels(pPixels) {}
    virtual ~BitmapMemory() = default;
    BitmapMemory(const BitmapMemory&) = delete;
    BitmapMemory& operator=(const BitmapMemory&) = delete;

    std::uint32_t* PixelsToWrite()
    {
        if (m_bLent || m_bBehind)
            BeforeWrite();
        return m_pPixels;
    }
    const std::uint32_t* PixelsToRead()
    {
        if (m_bBehind)
            BeforeRead();
        return m_pPixels;
    }

    // Memory for a bitmap of nWidth x nHeight made compatible with one on
    // this memory; null when it takes memory of its own.
    virtual std::shared_ptr<BitmapMemory> CompatibleMemory(int /*nWidth*/, int /*nHeight*/) { return nullptr; }
    // The pixels of source from (xSrc, ySrc) are about to be copied over all
    // of this memory's: true when it shows them there instead, until either
    // memory is written.
    virtual bool ShowInstead(BitmapMemory& /*source*/, int /*xSrc*/, int /*ySrc*/) { return false; }

protected:
    void SetLent(bool bLent) { m_bLent = bLent; }
    void SetBehind(bool bBehind) { m_bBehind = bBehind; }
    // Each must leave the memory neither lent nor behind (reading leaves it
    // lent if it was).
    virtual void BeforeWrite() {}
    virtual void BeforeRead() {}

private:
    std::uint32_t* m_pPixels;
    bool m_bLent = false;
    bool m_bBehind = false;
};
