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
    const QImage image(reinterpret_cast<const uchar*>(page.Bits()), page.Width(), page.Height(),
                       page.Width() * 4, QImage::Format_RGB32);
    painter.drawImage(0, 0, image);
    return true;
}

}

bool PaintPages(QPrinter& printer, UINT nFromPage, UINT nToPage, const PageRenderer& render)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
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
