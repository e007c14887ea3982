#pragma once

#include "platform/framework/qt/ScreenTarget.h"
#include "platform/framework/qt/SheetScaler.h"

#include <QSize>
#include <QTimer>
#include <QWidget>

#include <memory>

class X11WindowTarget;

// A window of our own over the whole screen, with no menu bar. The pointer
// hides after a moment of stillness; Escape or closing the window ends it.
// On X11 the picture goes into the window as into a screensaver daemon's,
// scaled by the X server, and Qt never paints the window; elsewhere (Wayland,
// offscreen) Qt paints the picture scaled here.
class FullScreenTarget : public QWidget, public ScreenTarget {
    Q_OBJECT

public:
    explicit FullScreenTarget(QSize sheet);
    ~FullScreenTarget() override;

    void Start() override;
    void Present(const QImage& sheet) override;
    QPaintEngine* paintEngine() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OpenX11Window();
    SheetFit Fit() const;

    QSize m_sheetSize;
    // The X window's own drawing, when the platform is X11 and it opened.
    std::unique_ptr<X11WindowTarget> m_x11;
    // The last picture, made opaque for Qt's painting.
    QImage m_sheet;
    QTimer m_hidePointer;
};
