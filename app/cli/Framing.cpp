/*
 * Copies a rectangle of a canvas into an image, turning each source pixel into a square block. Of
 * settles the rectangle and the scale once, from the options and the session. Apply does the
 * copying and sizes the image itself, so images made from successive canvases have the same size.
 */
#include "app/cli/Framing.h"

#include "app/cli/HeadlessSession.h"
#include "platform/gdi/Bitmap.h"
#include "tiles/Tile.h"
#include "view/TaveloView.h"

#include <algorithm>

namespace cli {

Framing::Framing(int left, int top, int width, int height, int scale)
    : m_left(left), m_top(top), m_width(width), m_height(height), m_scale(scale)
{
}

Framing Framing::Of(const Options& options, const HeadlessSession& session)
{
    const CBitmap& canvas = session.Canvas();
    if (!options.Sheet())
        return Framing(0, 0, canvas.Width(), canvas.Height(), options.Scale());
    // The sheet is tile 0; it lies inside the canvas.
    const Tile& sheet = session.View().m_pTiles[0];
    // Left and top are clamped first so that right and bottom cannot fall below them and no size
    // is negative. On a 500-wide canvas, a sheet from -10 to 464 gives left 0 and width 464.
    const int left = std::clamp(sheet.m_nLeft, 0, canvas.Width());
    const int top = std::clamp(sheet.m_nTop, 0, canvas.Height());
    const int right = std::clamp(sheet.m_nRight, left, canvas.Width());
    const int bottom = std::clamp(sheet.m_nBottom, top, canvas.Height());
    return Framing(left, top, right - left, bottom - top, options.Scale());
}

render::Image Framing::Apply(const CBitmap& canvas) const
{
    render::Image image;
    Apply(canvas, image);
    return image;
}

void Framing::Apply(const CBitmap& canvas, render::Image& image) const
{
    image.width = Width();
    image.height = Height();
    image.pixels.resize(std::size_t(image.width) * std::size_t(image.height));
    std::uint32_t* out = image.pixels.data();
    for (int y = 0; y < m_height; ++y) {
        // Rows are taken to be exactly Width() pixels apart.
        const std::uint32_t* in = canvas.Bits() + std::size_t(m_top + y) * std::size_t(canvas.Width()) + m_left;
        if (m_scale == 1) {
            std::copy_n(in, m_width, out);
        } else {
            std::uint32_t* row = out;
            for (int x = 0; x < m_width; ++x)
                row = std::fill_n(row, m_scale, in[x]);
        }
        // The other rows of the block repeat the first.
        for (int copy = 1; copy < m_scale; ++copy)
            std::copy_n(out, image.width, out + std::size_t(copy) * std::size_t(image.width));
        // At width 464 and scale 2 an image row holds 928 pixels, so this skips 1856.
        out += std::size_t(image.width) * std::size_t(m_scale);
    }
}

} // namespace cli
