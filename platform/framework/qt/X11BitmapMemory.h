#pragma once

#include "platform/gdi/BitmapMemory.h"

#include <QPoint>
#include <QSize>

#include <cstdint>
#include <memory>

class X11Connection;
class X11SharedImage;

// A bitmap's pixels in memory shared with the X server, put into a window
// on the connection they are attached to. A view's surface lies in one, and
// so does a bitmap made compatible with it (the view's canvas): a copy of
// the canvas over the whole surface makes the surface show the canvas's
// pixels where they lie, and they go to the window from there, with no
// copy on our side. Either is written only once the server has read the
// last frame; the canvas, written while the surface shows it, first gives
// the surface its own copy of the frame, except inside the surface's paint,
// which shows a new frame anyway.
class X11BitmapMemory : public BitmapMemory, public std::enable_shared_from_this<X11BitmapMemory> {
public:
    // Null when the server cannot share memory of size with us.
    static std::shared_ptr<X11BitmapMemory> Create(std::shared_ptr<X11Connection> connection, QSize size);
    ~X11BitmapMemory() override;

    std::shared_ptr<BitmapMemory> CompatibleMemory(int nWidth, int nHeight) override;
    bool ShowInstead(BitmapMemory& source, int xSrc, int ySrc) override;

    // Puts the pixels it shows, or else its own, into the window's top left
    // corner: a frame on the connection.
    void Put(std::uint32_t window, std::uint32_t gc, std::uint8_t depth);
    // While painting, pixels it shows that are written go without a copy.
    void SetPainting(bool bPainting);
    // True when the pixels it showed went during a paint that showed
    // nothing in their place and drew nothing: it holds no frame.
    bool LostFrame() const { return m_bFrameLost; }

protected:
    void BeforeWrite() override;
    void BeforeRead() override;

private:
    X11BitmapMemory(std::shared_ptr<X11Connection> connection, std::unique_ptr<X11SharedImage> image);
    // Stops showing another memory's pixels, with a copy of them.
    void TakeIn();
    // The pixels it shows are about to be written: it takes a copy, or
    // during a paint lets them go.
    void LetGo();
    void Unlink();

    std::shared_ptr<X11Connection> m_connection;
    std::unique_ptr<X11SharedImage> m_image;
    // The memory whose pixels it shows in place of its own, and where they
    // begin there.
    std::shared_ptr<X11BitmapMemory> m_shown;
    QPoint m_shownAt;
    // The memory that shows these pixels, if any.
    X11BitmapMemory* m_pShownBy = nullptr;
    bool m_bPainting = false;
    bool m_bFrameLost = false;
};
