#include "platform/framework/qt/X11BitmapMemory.h"

#include "platform/framework/qt/X11Connection.h"
#include "platform/framework/qt/X11SharedImage.h"

#include <QRect>

#include <cstring>
#include <utility>

std::shared_ptr<X11BitmapMemory> X11BitmapMemory::Create(std::shared_ptr<X11Connection> connection, QSize size)
{
    std::unique_ptr<X11SharedImage> image = connection ? X11SharedImage::Create(connection->Get(), size) : nullptr;
    if (!image)
        return nullptr;
    return std::shared_ptr<X11BitmapMemory>(new X11BitmapMemory(std::move(connection), std::move(image)));
}

X11BitmapMemory::X11BitmapMemory(std::shared_ptr<X11Connection> connection, std::unique_ptr<X11SharedImage> image)
    : BitmapMemory(image->Pixels()),
      m_connection(std::move(connection)),
      m_image(std::move(image))
{
}

// The image detaches its memory only after the server has read the frames
// already sent from it.
X11BitmapMemory::~X11BitmapMemory()
{
    if (m_shown)
        m_shown->m_pShownBy = nullptr;
}

std::shared_ptr<BitmapMemory> X11BitmapMemory::CompatibleMemory(int nWidth, int nHeight)
{
    return Create(m_connection, QSize(nWidth, nHeight));
}

// Only pixels that lie in memory of their own, on the same connection, and
// that no other memory shows: one memory shows another's, no further.
bool X11BitmapMemory::ShowInstead(BitmapMemory& source, int xSrc, int ySrc)
{
    auto* other = dynamic_cast<X11BitmapMemory*>(&source);
    if (other == nullptr || other == this || other->m_connection != m_connection || other->m_shown ||
        m_pShownBy != nullptr || (other->m_pShownBy != nullptr && other->m_pShownBy != this))
        return false;
    const QRect part(QPoint(xSrc, ySrc), m_image->Size());
    if (!QRect(QPoint(0, 0), other->m_image->Size()).contains(part))
        return false;
    if (m_shown)
        m_shown->m_pShownBy = nullptr;
    m_shown = other->shared_from_this();
    m_shownAt = part.topLeft();
    other->m_pShownBy = this;
    other->SetLent(true);
    SetBehind(true);
    m_bFrameLost = false;
    return true;
}

void X11BitmapMemory::Put(std::uint32_t window, std::uint32_t gc, std::uint8_t depth)
{
    const QRect whole(QPoint(0, 0), m_image->Size());
    m_connection->WaitForLastFrame();
    if (m_shown) {
        m_shown->m_image->Send(window, gc, depth, whole.translated(m_shownAt), 0, 0);
    } else {
        m_image->Send(window, gc, depth, whole, 0, 0);
        SetLent(true);
    }
    m_connection->FrameSent();
}

void X11BitmapMemory::SetPainting(bool bPainting)
{
    m_bPainting = bPainting;
}

void X11BitmapMemory::BeforeWrite()
{
    // The server may still be reading these pixels for the last frame.
    m_connection->WaitForLastFrame();
    if (m_pShownBy != nullptr)
        m_pShownBy->LetGo();
    TakeIn();
    m_bFrameLost = false;
    SetLent(false);
    SetBehind(false);
}

// A memory that lost its frame stays behind, so that a write tells it.
void X11BitmapMemory::BeforeRead()
{
    TakeIn();
    SetBehind(m_bFrameLost);
}

void X11BitmapMemory::TakeIn()
{
    if (!m_shown)
        return;
    m_connection->WaitForLastFrame();
    const QSize size = m_image->Size();
    const int stride = m_shown->m_image->Size().width();
    const std::uint32_t* from = m_shown->m_image->Pixels() + m_shownAt.y() * stride + m_shownAt.x();
    std::uint32_t* to = m_image->Pixels();
    for (int row = 0; row < size.height(); ++row)
        std::memcpy(to + row * size.width(), from + row * stride, std::size_t(size.width()) * sizeof *to);
    Unlink();
    SetBehind(false);
}

void X11BitmapMemory::LetGo()
{
    if (!m_bPainting) {
        TakeIn();
        return;
    }
    Unlink();
    m_bFrameLost = true;
}

void X11BitmapMemory::Unlink()
{
    m_shown->m_pShownBy = nullptr;
    m_shown.reset();
}
