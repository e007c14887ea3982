#pragma once

#include "platform/framework/SheetFit.h"

#include <QImage>
#include <QSize>

#include <cstdint>
#include <memory>

class X11SharedImage;
struct xcb_connection_t;

// Has the X server scale the picture into a window (the RENDER extension:
// a picture transform with the nearest filter at whole factors, bilinear
// otherwise), so that only the unscaled picture travels and the client
// does no scaling at all.
class X11RenderScaler {
public:
    // Null when the server lacks RENDER 0.6 or a format for the window's
    // visual; the caller then scales itself.
    static std::unique_ptr<X11RenderScaler> Create(xcb_connection_t* connection, std::uint32_t window,
                                                   std::uint32_t visual, QSize sheet);
    ~X11RenderScaler();
    X11RenderScaler(const X11RenderScaler&) = delete;
    X11RenderScaler& operator=(const X11RenderScaler&) = delete;

    // Sends sheet, of the size given to Create, and draws it scaled into
    // fit's rectangle of the window; nothing when that is there already.
    void Present(const QImage& sheet, const SheetFit& fit);
    // Draws the last sheet sent again, scaled into fit's rectangle.
    void Draw(const SheetFit& fit);
    QSize SheetSize() const { return m_sheet; }

private:
    X11RenderScaler(xcb_connection_t* connection, QSize sheet, std::uint32_t pixmap, std::uint32_t gc,
                    std::uint32_t source, std::uint32_t target, std::unique_ptr<X11SharedImage> shared);
    void SetScale(const SheetFit& fit);

    xcb_connection_t* m_connection;
    QSize m_sheet;
    std::uint32_t m_pixmap;
    std::uint32_t m_gc;
    std::uint32_t m_source;
    std::uint32_t m_target;
    SheetFit m_scale;
    // Where the last picture was drawn; empty before the first.
    SheetFit m_drawn;
    // The frames' way to the server when it shares memory with us.
    std::unique_ptr<X11SharedImage> m_shared;
};
