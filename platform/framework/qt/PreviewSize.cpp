#include "platform/framework/qt/PreviewSize.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>

namespace {

// Room around the page for the tool bar, the scroll bars and the page's shadow.
constexpr int kChromeWidth = 80;
constexpr int kChromeHeight = 120;

// Part of the screen's free area that the preview may take.
constexpr double kScreenShare = 0.9;

}

void FitPreviewToPage(QPrintPreviewDialog& dialog, const QPrinter& printer)
{
    const QSize page = printer.pageLayout().fullRectPixels(printer.resolution()).size();
    const QSize room = dialog.screen()->availableGeometry().size() * kScreenShare;
    dialog.resize(page.grownBy({kChromeWidth / 2, kChromeHeight / 2, kChromeWidth / 2, kChromeHeight / 2})
                      .boundedTo(room));
    if (auto* preview = dialog.findChild<QPrintPreviewWidget*>())
        preview->setZoomMode(QPrintPreviewWidget::FitInView);
}
