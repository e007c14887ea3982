/*
 * Draws pictures into an X window that exists already, over an xcb connection of its own. Open
 * checks the window and prepares the means to draw on it, and Start ties the connection's socket
 * to Qt's event loop. Present then sends one frame at a time, after the server is done with the
 * one before. ReadEvents empties xcb's queue: a resize or an exposure clears m_bBordersDrawn, so
 * that the margins are filled again with the next picture, and an error or the window's
 * destruction ends the target for good.
 */
#include "platform/framework/qt/X11WindowTarget.h"

#include "platform/framework/qt/X11Pixels.h"
#include "platform/framework/qt/X11RenderScaler.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Frees what xcb hands out with malloc.
template <class T>
struct Freed {
    T* p;
    explicit Freed(T* pointer) : p(pointer) {}
    // free takes null, so a failed reply needs no case of its own here; users test the object
    // before they reach through it.
    ~Freed() { std::free(p); }
    Freed(const Freed&) = delete;
    Freed& operator=(const Freed&) = delete;
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

std::string DisplayName()
{
    // A std::string cannot be made from a null pointer, so an unset variable becomes the empty
    // text, by which Open picks its message.
    const char* display = std::getenv("DISPLAY");
    return display != nullptr ? display : "";
}

// X coordinates are 16-bit: pixels further out cannot be drawn on.
std::int16_t Coordinate(int value) { return std::int16_t(std::min<int>(value, INT16_MAX)); }

std::string Hex(std::uint32_t id)
{
    // The longest result is 0x, eight digits and the ending zero: 11 of the 16 bytes.
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", id);
    return text;
}

xcb_screen_t* DefaultScreen(xcb_connection_t* connection, int number)
{
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // The number counts down as the iterator moves on: for screen 1 the first step brings it to 0
    // and the second root is returned. A number past the last screen runs the iterator out and
    // gives null.
    for (; it.rem > 0; --number, xcb_screen_next(&it)) {
        if (number == 0)
            return it.data;
    }
    return nullptr;
}

// The window a desktop draws its background into, when it puts one over
// the root window and names it in __SWM_VROOT; else the root itself.
xcb_window_t VirtualRoot(xcb_connection_t* connection, xcb_window_t root)
{
    // The 1 asks for the atom only if it exists already, so a server where nobody ever used the
    // name answers with no atom; 11 is the name's length.
    Freed atom(xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, 11, "__SWM_VROOT"), nullptr));
    Freed tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE || !tree)
        return root;
    const xcb_window_t* children = xcb_query_tree_children(tree.p);
    const int count = xcb_query_tree_children_length(tree.p);
    // All the requests go out before the first reply is read, so the children together cost about
    // one round trip instead of one each.
    std::vector<xcb_get_property_cookie_t> cookies;
    for (int i = 0; i < count; ++i)
        cookies.push_back(xcb_get_property(connection, 0, children[i], atom->atom, XCB_ATOM_WINDOW, 0, 1));
    xcb_window_t found = root;
    for (xcb_get_property_cookie_t cookie : cookies) {
        // Each reply is fetched, even once a window is found, or it would stay in xcb's memory
        // until the disconnect. The first property that names another window than the root wins;
        // it must be a single 32-bit value, 4 bytes.
        Freed property(xcb_get_property_reply(connection, cookie, nullptr));
        if (found == root && property && property->format == 32 && xcb_get_property_value_length(property.p) == 4)
            found = *static_cast<const xcb_window_t*>(xcb_get_property_value(property.p));
    }
    return found;
}

} // namespace

std::unique_ptr<X11WindowTarget> X11WindowTarget::Open(std::optional<std::uint32_t> window, QSize sheet,
                                                       std::string& error)
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns an object even when it fails, so the error has to be asked for, and that
    // object too must go to xcb_disconnect.
    xcb_screen_t* screen = xcb_connection_has_error(connection) ? nullptr : DefaultScreen(connection, screenNumber);
    if (screen == nullptr) {
        xcb_disconnect(connection);
        error = DisplayName().empty() ? "no X display: DISPLAY is not set"
                                      : "cannot open the X display '" + DisplayName() + "'";
        return nullptr;
    }
    const xcb_window_t target = window ? *window : VirtualRoot(connection, screen->root);
    // An id that names no window gives null replies. The depth and size come from the geometry,
    // the visual from the attributes, so both are needed.
    Freed geometry(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, target), nullptr));
    Freed attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, target), nullptr));
    if (!geometry || !attributes) {
        xcb_disconnect(connection);
        error = "there is no X window " + Hex(target) + " on display '" + DisplayName() + "'";
        return nullptr;
    }
    if (!X11Pixels::TakesOurPixels(connection, geometry->depth, attributes->visual)) {
        xcb_disconnect(connection);
        error = "X window " + Hex(target) + " has a visual that Tavelo cannot draw on (depth " +
                std::to_string(geometry->depth) + ")";
        return nullptr;
    }
    // Only structure and exposure: a daemon keeps the window's input to itself.
    const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_EXPOSURE;
    // The values stand in the order of the mask's bits: foreground 0, the black of the borders,
    // then graphics exposures off, so that copies made with this context bring no events back.
    const std::uint32_t gcValues[] = {0, 0};
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    // The checked requests wait for the server's verdict, so a window that has vanished is
    // reported here with a message instead of turning up later as an error event in ReadEvents.
    Freed selectError(xcb_request_check(
        connection, xcb_change_window_attributes_checked(connection, target, XCB_CW_EVENT_MASK, &events)));
    Freed gcError(xcb_request_check(
        connection, xcb_create_gc_checked(connection, gc, target, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES,
                                          gcValues)));
    if (selectError || gcError) {
        xcb_disconnect(connection);
        error = "X window " + Hex(target) + " went away before Tavelo could draw on it";
        return nullptr;
    }
    const QSize size(geometry->width, geometry->height);
    auto render = X11RenderScaler::Create(connection, target, attributes->visual, sheet);
    const QSize screenSize(screen->width_in_pixels, screen->height_in_pixels);
    return std::unique_ptr<X11WindowTarget>(
        new X11WindowTarget(connection, target, gc, size, screenSize, geometry->depth, std::move(render)));
}

X11WindowTarget::X11WindowTarget(xcb_connection_t* connection, std::uint32_t window, std::uint32_t gc,
                                 QSize size, QSize screen, std::uint8_t depth, std::unique_ptr<X11RenderScaler> render)
    : m_connection(connection),
      m_window(window),
      m_gc(gc),
      m_size(size),
      m_screen(screen),
      m_depth(depth),
      m_render(std::move(render))
{
}

X11WindowTarget::~X11WindowTarget()
{
    // The order matters: the notifier goes first, as it calls into this object and watches the
    // connection's socket. The wait lets the server finish reading the last frame before the
    // scaler and its memory go, and the connection closes last because the scaler works through
    // it.
    m_notifier.reset();
    WaitForLastFrame();
    m_render.reset();
    xcb_disconnect(m_connection);
}

void X11WindowTarget::Start()
{
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { ReadEvents(); });
    // Events that arrived during Open's round trips may lie in xcb's queue already, and the socket
    // would not signal for those.
    ReadEvents();
}

void X11WindowTarget::Present(const QImage& sheet)
{
    if (m_bEnded)
        return;
    const SheetFit fit = Fit(sheet.size());
    if (fit.IsEmpty())
        return;
    // A server slower than the frames must not let them queue up.
    WaitForLastFrame();
    // One fill lasts for many frames, since a picture covers only its own rectangle; it is
    // repeated after a resize or an exposure.
    if (!m_bBordersDrawn) {
        FillBorders(fit);
        m_bBordersDrawn = true;
    }
    if (m_render) {
        m_render->Present(sheet, fit);
    } else if (const QImage& scaled = m_scaler.Scale(sheet, fit); !scaled.isNull()) {
        X11Pixels::Put(m_connection, m_window, m_gc, m_depth, scaled, fit.x, fit.y);
    } else if (!m_bToldNoMemory) {
        // The window stays black; a later frame may find the memory.
        std::fprintf(stderr, "tavelo: no memory for a picture of %d x %d\n", fit.width, fit.height);
        m_bToldNoMemory = true;
    }
    // From here on Redraw may ask the server's scaler for its last sheet.
    m_bPresented = true;
    m_frameSync.Sent(m_connection);
    xcb_flush(m_connection);
    // Replies to earlier requests may have brought events into xcb's queue
    // without the socket staying readable.
    ReadEvents();
}

void X11WindowTarget::ReadEvents()
{
    while (!m_bEnded) {
        // A lost connection yields no more events, so without this test it would look like an
        // empty queue and the target would never end.
        if (xcb_connection_has_error(m_connection)) {
            End();
            return;
        }
        Freed event(xcb_poll_for_event(m_connection));
        if (!event)
            return;
        // The top bit only marks an event that another client sent; without the mask such an event
        // would match no case.
        switch (event->response_type & 0x7F) {
        case 0: // an error: the window is gone, or cannot be drawn on any more
        case XCB_DESTROY_NOTIFY:
            End();
            break;
        case XCB_CONFIGURE_NOTIFY: {
            const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event.p);
            // This event also reports moves and restacking, which change nothing for the picture.
            // The new size is stored before NotifyExposed, so that a frame drawn in answer to it
            // is fitted to that size.
            if (configure->window == m_window && QSize(configure->width, configure->height) != m_size) {
                m_size = QSize(configure->width, configure->height);
                m_bBordersDrawn = false;
                NotifyExposed();
            }
            break;
        }
        case XCB_EXPOSE:
            // One exposure may come as several rectangles, with count telling how many still
            // follow; the whole window is redrawn once, at the last.
            if (reinterpret_cast<const xcb_expose_event_t*>(event.p)->count == 0) {
                m_bBordersDrawn = false;
                Redraw();
            }
            break;
        default:
            break;
        }
    }
}

void X11WindowTarget::FillBorders(const SheetFit& fit)
{
    // The top and bottom strips take the full width, the side strips only the picture's height, so
    // none overlap. With a window of 1000 x 600 and a picture of 800 x 600 at (100, 0), the left
    // strip is 100 wide, the right one starts at 900 and is 100 wide, and the other two have no
    // height and are dropped. The fit must lie within the window: a negative difference would wrap
    // to a huge unsigned size.
    const int right = fit.x + fit.width;
    const int bottom = fit.y + fit.height;
    const xcb_rectangle_t borders[] = {
        {0, 0, std::uint16_t(m_size.width()), std::uint16_t(fit.y)},
        {0, Coordinate(bottom), std::uint16_t(m_size.width()), std::uint16_t(m_size.height() - bottom)},
        {0, Coordinate(fit.y), std::uint16_t(fit.x), std::uint16_t(fit.height)},
        {Coordinate(right), Coordinate(fit.y), std::uint16_t(m_size.width() - right), std::uint16_t(fit.height)},
    };
    std::vector<xcb_rectangle_t> filled;
    for (const xcb_rectangle_t& border : borders) {
        if (border.width > 0 && border.height > 0)
            filled.push_back(border);
    }
    if (!filled.empty())
        xcb_poly_fill_rectangle(m_connection, m_window, m_gc, std::uint32_t(filled.size()), filled.data());
}

SheetFit X11WindowTarget::Fit(QSize sheet) const
{
    return SheetFit::ComputeWithin(sheet.width(), sheet.height(), m_size.width(), m_size.height(),
                                   m_screen.width(), m_screen.height());
}

void X11WindowTarget::Redraw()
{
    // Without the server's scaler, or before the first frame, there is nothing to show again, so a
    // new picture is asked for.
    if (!m_render || !m_bPresented) {
        NotifyExposed();
        return;
    }
    // The server still holds the last frame unscaled: showing it again
    // costs neither a composition nor an upload.
    const SheetFit fit = Fit(m_render->SheetSize());
    if (fit.IsEmpty())
        return;
    FillBorders(fit);
    m_bBordersDrawn = true;
    m_render->Draw(fit);
    xcb_flush(m_connection);
}

void X11WindowTarget::WaitForLastFrame()
{
    m_frameSync.Wait(m_connection);
}

void X11WindowTarget::End()
{
    // Set before the notice, so that a call back into Present or ReadEvents from there returns at
    // once.
    m_bEnded = true;
    NotifyEnded();
}
