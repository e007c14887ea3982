#pragma once

#include "app/cli/Options.h"
#include "render/PngFile.h"

class CBitmap;

namespace cli {

class HeadlessSession;

// The part of the canvas that snapshot and export write, enlarged: the whole
// canvas or only the sheet, each pixel made a scale x scale block, which
// keeps the lines crisp. The canvas (500 x 720) and the sheet (464 x 618)
// have even sides, so every framing does, as video encoders need.
class Framing {
public:
    Framing(int left, int top, int width, int height, int scale);
    // What options ask for of the session's canvas.
    static Framing Of(const Options& options, const HeadlessSession& session);

    int Width() const { return m_width * m_scale; }
    int Height() const { return m_height * m_scale; }
    render::Image Apply(const CBitmap& canvas) const;
    // The same into image, whose pixels are reused from frame to frame.
    void Apply(const CBitmap& canvas, render::Image& image) const;

private:
    int m_left;
    int m_top;
    int m_width;
    int m_height;
    int m_scale;
};

} // namespace cli
