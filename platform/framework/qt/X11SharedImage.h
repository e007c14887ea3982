#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <memory>

struct xcb_connection_t;

// A picture's pixels in memory shared with the X server (MIT-SHM): sending
// a frame is one copy into it and a short request, where a plain image
// request pushes every byte through the connection's socket.
class X11SharedImage {
public:
    // Null when the server has no MIT-SHM or cannot reach our memory (a
    // remote display); the caller then sends the pixels in requests.
    static std::unique_ptr<X11SharedImage> Create(xcb_connection_t* connection, QSize size);
    ~X11SharedImage();
    X11SharedImage(const X11SharedImage&) = delete;
    X11SharedImage& operator=(const X11SharedImage&) = delete;

    // Copies image, of the size given to Create and 32 bits a pixel, into
    // the drawable at (x, y). The server reads the memory later: the caller
    // must know the previous put done (a round trip) before the next one.
    void Put(std::uint32_t drawable, std::uint32_t gc, std::uint8_t depth, const QImage& image, int x, int y);
    // The memory itself, rows of 32-bit pixels with no padding: whoever
    // draws there directly sends it with Send, saving Put's copy.
    std::uint32_t* Pixels() { return static_cast<std::uint32_t*>(m_memory); }
    QSize Size() const { return m_size; }
    // Copies the part of the memory as it stands into the drawable at
    // (x, y), with Put's rule: the previous send must be known done first.
    void Send(std::uint32_t drawable, std::uint32_t gc, std::uint8_t depth, QRect part, int x, int y);
    // True when the memory holds image's pixels already: the last put sent it.
    bool Holds(const QImage& image) const;

private:
    X11SharedImage(xcb_connection_t* connection, QSize size, std::uint32_t segment, void* memory);

    xcb_connection_t* m_connection;
    QSize m_size;
    std::uint32_t m_segment;
    void* m_memory;
};
