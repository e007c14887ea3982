/*
 * Turns invalidations into pictures for the screen target. Invalidate only asks for a paint, which
 * Paint carries out later, or at once when Update finds one pending. Paint has the window draw
 * into the surface through WM_PAINT, then presents those pixels.
 */
#include "platform/framework/qt/ScreenView.h"

#include "platform/framework/Wnd.h"
#include "platform/framework/qt/ScreenTarget.h"
#include "platform/framework/qt/WindowTimers.h"

#include <QImage>

ScreenView::ScreenView(CWnd* pWnd, ScreenTarget& target, QSize sheet)
    : m_pWnd(pWnd),
      m_target(target),
      m_timers(new WindowTimers(pWnd, this)),
      m_paintSoon([this] { Paint(); })
{
    // Black until the first paint, as the target's surroundings are.
    if (m_surface.CreateCompatibleBitmap(nullptr, sheet.width(), sheet.height()))
        std::fill_n(m_surface.Bits(), std::size_t(sheet.width()) * std::size_t(sheet.height()), 0u);
}

void ScreenView::SetTimer(UINT_PTR id, UINT nElapse)
{
    m_timers->Start(id, nElapse);
}

void ScreenView::Invalidate()
{
    m_paintSoon.Ask();
}

void ScreenView::Update()
{
    if (m_paintSoon.IsAsked()) {
        // Cancelled before painting, so that the pending request does not paint the same content
        // again.
        m_paintSoon.Cancel();
        Paint();
    }
}

ClientSize ScreenView::GetClientSize() const
{
    return {m_surface.Width(), m_surface.Height()};
}

void ScreenView::Destroy()
{
    m_pWnd = nullptr;
    m_timers->Detach();
    m_paintSoon.Cancel();
    deleteLater();
}

void ScreenView::Paint()
{
    if (m_pWnd == nullptr || m_surface.IsNull())
        return;
    m_pWnd->SendMessage(WM_PAINT);
    // The image borrows the surface's pixels, four bytes each, and is valid only while the surface
    // keeps that memory.
    const QImage sheet(reinterpret_cast<const uchar*>(m_surface.Bits()), m_surface.Width(), m_surface.Height(),
                       m_surface.Width() * 4, QImage::Format_RGB32);
    m_target.Present(sheet);
}
