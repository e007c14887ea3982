#include "platform/framework/qt/PagePainter.h"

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
    QImage image(page.Width(), page.Height(), QImage::Format_RGB32);
    for (int y = 0; y < page.Height(); ++y) {
        const std::uint32_t* row = page.Bits() + std::size_t(y) * std::size_t(page.Width());
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < page.Width(); ++x)
            line[x] = 0xFF000000u | row[x];
    }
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
