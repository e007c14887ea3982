/*
 * Holds one picture in a System V segment that both this process and the X server attach. Create
 * sets up both attachments or undoes what it did and returns null. Put fills the segment and calls
 * Send, which asks the server to copy from it; Holds compares an image with what lies there. The
 * server reads at its own pace, so each new write needs the caller's word that the last send is
 * done.
 */
#include "platform/framework/qt/X11SharedImage.h"

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>
#include <cstring>

std::unique_ptr<X11SharedImage> X11SharedImage::Create(xcb_connection_t* connection, QSize size)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_shm_id);
    if (extension == nullptr || !extension->present || size.isEmpty())
        return nullptr;
    // Widened before multiplying, so that a large picture does not overflow int.
    const std::size_t bytes = std::size_t(size.width()) * std::size_t(size.height()) * 4;
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0)
        return nullptr;
    void* memory = shmat(id, nullptr, 0);
    const xcb_shm_seg_t segment = xcb_generate_id(connection);
    // The checked form waits for the server's answer. A refusal comes back here instead of as an
    // event later, and a success means the server is attached before the segment is marked for
    // removal.
    xcb_generic_error_t* error =
        memory == reinterpret_cast<void*>(-1) ? nullptr
                                               : xcb_request_check(connection, xcb_shm_attach_checked(
                                                                                   connection, segment, id, 0));
    // Marked for removal at once: the memory goes when both sides detach,
    // however the program ends.
    shmctl(id, IPC_RMID, nullptr);
    // Tested only after the removal above, so that a failed shmat does not leave the segment
    // behind in the system.
    if (memory == reinterpret_cast<void*>(-1))
        return nullptr;
    if (error != nullptr) {
        std::free(error);
        shmdt(memory);
        return nullptr;
    }
    return std::unique_ptr<X11SharedImage>(new X11SharedImage(connection, size, segment, memory));
}

X11SharedImage::X11SharedImage(xcb_connection_t* connection, QSize size, std::uint32_t segment, void* memory)
    : m_connection(connection),
      m_size(size),
      m_segment(segment),
      m_memory(memory)
{
}

X11SharedImage::~X11SharedImage()
{
    xcb_shm_detach(m_connection, m_segment);
    // The server must have let go before the memory goes on our side.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    shmdt(m_memory);
}

void X11SharedImage::Put(std::uint32_t drawable, std::uint32_t gc, std::uint8_t depth, const QImage& image, int x,
                         int y)
{
    const std::size_t rowBytes = std::size_t(m_size.width()) * 4;
    auto* target = static_cast<unsigned char*>(m_memory);
    // Rows lie packed in the segment, while an image may pad its own. With equal strides one copy
    // takes the whole picture; otherwise the padding is skipped row by row.
    if (std::size_t(image.bytesPerLine()) == rowBytes) {
        std::memcpy(target, image.constBits(), rowBytes * std::size_t(m_size.height()));
    } else {
        for (int row = 0; row < m_size.height(); ++row)
            std::memcpy(target + rowBytes * std::size_t(row), image.constScanLine(row), rowBytes);
    }
    Send(drawable, gc, depth, QRect(QPoint(0, 0), m_size), x, y);
}

void X11SharedImage::Send(std::uint32_t drawable, std::uint32_t gc, std::uint8_t depth, QRect part, int x, int y)
{
    // The full size tells the server the row length in the segment, and part selects what to copy
    // from it. The last two zeros ask for no completion event, so callers need a round trip to
    // know it is done, and start the picture at the segment's first byte.
    xcb_shm_put_image(m_connection, drawable, gc, std::uint16_t(m_size.width()), std::uint16_t(m_size.height()),
                      std::uint16_t(part.x()), std::uint16_t(part.y()), std::uint16_t(part.width()),
                      std::uint16_t(part.height()), std::int16_t(x), std::int16_t(y), depth, XCB_IMAGE_FORMAT_Z_PIXMAP,
                      0, m_segment, 0);
}

// Compares all four bytes of a pixel, so a difference in the unused one merely costs another
// upload. A fresh segment is zero-filled and could match before any put, which is why
// X11RenderScaler also asks whether it has drawn yet.
bool X11SharedImage::Holds(const QImage& image) const
{
    const std::size_t rowBytes = std::size_t(m_size.width()) * 4;
    const auto* held = static_cast<const unsigned char*>(m_memory);
    for (int row = 0; row < m_size.height(); ++row) {
        if (std::memcmp(held + rowBytes * std::size_t(row), image.constScanLine(row), rowBytes) != 0)
            return false;
    }
    return true;
}
