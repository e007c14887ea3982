#include "platform/framework/qt/PagePainter.h"

#include "platform/framework/qt/OpaqueImage.h"
#include "platform/gdi/Bitmap.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace {

constexpr std::uint32_t kWhite = 0x00FFFFFF;

bool PaintPage(QPainter& painter, QSize area, UINT nPage, const PageRenderer& render)
{
    CBitmap page;
    if (!page.CreateCompatibleBitmap(nullptr, area.width(), area.height()))
        return false;
    std::fill_n(page.Bits(), std::size_t(area.width()) * std::size_t(area.height()), kWhite);
    render(page, nPage);
    // An image of its own, fully opaque: the preview records the image and
    // replays it after the page is gone, and blends by the alpha byte that
    // the page leaves at zero.
    const QImage pixels(reinterpret_cast<const uchar*>(page.Bits()), page.Width(), page.Height(), page.Width() * 4,
                        QImage::Format_RGB32);
    QImage image;
    if (!OpaqueImage::Copy(pixels, pixels.rect(), image))
        return false;
    painter.drawImage(0, 0, image);
    return true;
}

}

bool PaintPages(QPrinter& printer, UINT nFromPage, UINT nToPage, const PageRenderer& render)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The frame's pixels as they are: a PDF otherwise holds the page as a
    // JPEG, soft and with blotches around every edge.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QSize area = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    bool ok = true;
    for (UINT nPage = nFromPage; ok && nPage <= nToPage; ++nPage) {
        if (nPage != nFromPage)
            ok = printer.newPage();
        if (ok)
            ok = PaintPage(painter, area, nPage, render);
    }
    return painter.end() && ok && printer.printerState() != QPrinter::Error;
}
