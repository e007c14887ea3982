#pragma once

#include "platform/framework/qt/ScreenTarget.h"

#include <QTimer>
#include <QWidget>

// A window of our own over the whole screen, with no menu bar. The pointer
// hides after a moment of stillness; Escape or closing the window ends it.
class FullScreenTarget : public QWidget, public ScreenTarget {
    Q_OBJECT

public:
    FullScreenTarget();

    void Start() override;
    void Present(const QImage& sheet) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QImage m_sheet;
    QTimer m_hidePointer;
};
