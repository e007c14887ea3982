/*
 * Keeps the unscaled picture in a server-side pixmap and has RENDER composite it, scaled, onto the
 * window. Create checks the extension and finds the two picture formats before it makes any server
 * object. Present uploads a sheet, through shared memory when there is some and in plain requests
 * otherwise, then calls Draw; Draw alone repeats the last upload, perhaps at another size. Nothing
 * here flushes after a frame or waits for the server to read it, so the caller must do both, and
 * wait before the next Present.
 */
#include "platform/framework/qt/X11RenderScaler.h"

#include "platform/framework/qt/X11Pixels.h"
#include "platform/framework/qt/X11SharedImage.h"

#include <xcb/render.h>
#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr std::uint8_t kSheetDepth = 24;

// The format of 0x00RRGGBB pixels in a pixmap of depth 24.
xcb_render_pictformat_t SheetFormat(const xcb_render_query_pict_formats_reply_t* formats)
{
    auto it = xcb_render_query_pict_formats_formats_iterator(formats);
    for (; it.rem > 0; xcb_render_pictforminfo_next(&it)) {
        const xcb_render_pictforminfo_t& f = *it.data;
        const xcb_render_directformat_t& d = f.direct;
        // The shifts and masks together pin each colour to its byte of the word. An alpha mask of
        // 0 makes the server ignore the top byte, whatever the image holds there.
        if (f.type == XCB_RENDER_PICT_TYPE_DIRECT && f.depth == kSheetDepth && d.red_shift == 16 &&
            d.red_mask == 0xFF && d.green_shift == 8 && d.green_mask == 0xFF && d.blue_shift == 0 &&
            d.blue_mask == 0xFF && d.alpha_mask == 0)
            return f.id;
    }
    return XCB_NONE;
}

// Walks screens, depths and visuals until the id matches; XCB_NONE tells Create that RENDER cannot
// draw on such a window.
xcb_render_pictformat_t VisualFormat(const xcb_render_query_pict_formats_reply_t* formats, xcb_visualid_t visual)
{
    auto screens = xcb_render_query_pict_formats_screens_iterator(formats);
    for (; screens.rem > 0; xcb_render_pictscreen_next(&screens)) {
        auto depths = xcb_render_pictscreen_depths_iterator(screens.data);
        for (; depths.rem > 0; xcb_render_pictdepth_next(&depths)) {
            auto visuals = xcb_render_pictdepth_visuals_iterator(depths.data);
            for (; visuals.rem > 0; xcb_render_pictvisual_next(&visuals)) {
                if (visuals.data->visual == visual)
                    return visuals.data->format;
            }
        }
    }
    return XCB_NONE;
}

// RENDER takes 16.16 fixed point numbers: 0.5 becomes 32768 and 1.0 becomes 65536. Rounding to
// nearest keeps the error within half a unit.
xcb_render_fixed_t Fixed(double value) { return xcb_render_fixed_t(std::lround(value * 65536.0)); }

} // namespace

std::unique_ptr<X11RenderScaler> X11RenderScaler::Create(xcb_connection_t* connection, std::uint32_t window,
                                                         std::uint32_t visual, QSize sheet)
{
    // This reply belongs to xcb's cache and must not be freed, unlike the two replies below.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_render_id);
    if (extension == nullptr || !extension->present)
        return nullptr;
    auto* version = xcb_render_query_version_reply(
        connection, xcb_render_query_version(connection, XCB_RENDER_MAJOR_VERSION, XCB_RENDER_MINOR_VERSION),
        nullptr);
    // Transforms and filters came with 0.6.
    const bool recent = version != nullptr && (version->major_version > 0 || version->minor_version >= 6);
    std::free(version);
    auto* formats =
        xcb_render_query_pict_formats_reply(connection, xcb_render_query_pict_formats(connection), nullptr);
    const xcb_render_pictformat_t sheetFormat = formats ? SheetFormat(formats) : XCB_NONE;
    const xcb_render_pictformat_t windowFormat = formats ? VisualFormat(formats, visual) : XCB_NONE;
    // Both replies are freed before the test below, so that its early return leaks nothing; the
    // format ids are plain numbers and outlive them.
    std::free(formats);
    if (!recent || sheetFormat == XCB_NONE || windowFormat == XCB_NONE)
        return nullptr;

    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    // The window given here only tells the server which screen the pixmap is for; the pixmap has
    // its own size and depth.
    xcb_create_pixmap(connection, kSheetDepth, pixmap, window, std::uint16_t(sheet.width()),
                      std::uint16_t(sheet.height()));
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, pixmap, 0, nullptr);
    // Edge pixels repeat outwards, so the smooth scale does not fade the
    // picture's border into black.
    const std::uint32_t repeat = XCB_RENDER_REPEAT_PAD;
    const xcb_render_picture_t source = xcb_generate_id(connection);
    xcb_render_create_picture(connection, source, pixmap, sheetFormat, XCB_RENDER_CP_REPEAT, &repeat);
    const xcb_render_picture_t target = xcb_generate_id(connection);
    xcb_render_create_picture(connection, target, window, windowFormat, 0, nullptr);
    return std::unique_ptr<X11RenderScaler>(new X11RenderScaler(connection, sheet, pixmap, gc, source, target,
                                                                X11SharedImage::Create(connection, sheet)));
}

X11RenderScaler::X11RenderScaler(xcb_connection_t* connection, QSize sheet, std::uint32_t pixmap, std::uint32_t gc,
                                 std::uint32_t source, std::uint32_t target,
                                 std::unique_ptr<X11SharedImage> shared)
    : m_connection(connection),
      m_sheet(sheet),
      m_pixmap(pixmap),
      m_gc(gc),
      m_source(source),
      m_target(target),
      m_shared(std::move(shared))
{
}

// The connection must still be open here. m_shared goes after this body, as a member, and detaches
// over the same connection.
X11RenderScaler::~X11RenderScaler()
{
    xcb_render_free_picture(m_connection, m_target);
    xcb_render_free_picture(m_connection, m_source);
    xcb_free_gc(m_connection, m_gc);
    xcb_free_pixmap(m_connection, m_pixmap);
}

void X11RenderScaler::Present(const QImage& sheet, const SheetFit& fit)
{
    // A repaint that changed nothing (the title's timer) costs one
    // comparison, and the server nothing.
    const bool sameRect = !m_drawn.IsEmpty() && fit.x == m_drawn.x && fit.y == m_drawn.y &&
                          fit.width == m_drawn.width && fit.height == m_drawn.height;
    // Only the shared memory keeps a copy of the last sheet to compare with, so without it every
    // call uploads. The rectangle must match too, since the same pixels may have to go elsewhere
    // after a resize.
    if (m_shared && sameRect && m_shared->Holds(sheet))
        return;
    // Put overwrites memory that the server may still be reading for the last frame, so the caller
    // must have waited for that frame before it calls Present.
    if (m_shared)
        m_shared->Put(m_pixmap, m_gc, kSheetDepth, sheet, 0, 0);
    else
        X11Pixels::Put(m_connection, m_pixmap, m_gc, kSheetDepth, sheet, 0, 0);
    Draw(fit);
}

void X11RenderScaler::Draw(const SheetFit& fit)
{
    // The transform and filter depend on the size alone and stay set on the source picture, so a
    // rectangle that merely moves needs no new ones.
    if (fit.width != m_scale.width || fit.height != m_scale.height)
        SetScale(fit);
    // Recorded here rather than in Present, so that a redraw after an exposure also counts as the
    // place where the picture now stands.
    m_drawn = fit;
    xcb_render_composite(m_connection, XCB_RENDER_PICT_OP_SRC, m_source, XCB_NONE, m_target, 0, 0, 0, 0,
                         std::int16_t(fit.x), std::int16_t(fit.y), std::uint16_t(fit.width),
                         std::uint16_t(fit.height));
}

// Sets the state that later composites reuse. A sheet 640 wide shown 1280 wide gets a horizontal
// factor of 0.5, so window column 100 reads from around sheet column 50. Both sizes of fit are
// divisors and must not be 0.
void X11RenderScaler::SetScale(const SheetFit& fit)
{
    m_scale = fit;
    const char* filter = fit.IsCrisp() ? "nearest" : "bilinear";
    xcb_render_set_picture_filter(m_connection, m_source, std::uint16_t(std::strlen(filter)), filter, 0, nullptr);
    // The transform maps the window's pixels back to the picture's.
    const xcb_render_transform_t transform = {
        Fixed(double(m_sheet.width()) / fit.width), 0, 0,
        0, Fixed(double(m_sheet.height()) / fit.height), 0,
        0, 0, Fixed(1.0)};
    xcb_render_set_picture_transform(m_connection, m_source, transform);
}
