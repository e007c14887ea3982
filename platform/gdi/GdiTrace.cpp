/*
 * Turns drawing calls into lines of script text, kept in call order until they are joined and
 * saved. Each drawing method formats its arguments and passes the line to Record, which puts a
 * blit of the whole canvas ahead of the first one. Pictures go into a shared list through
 * SourceIndex, and commands hold only an index, so the file names are chosen when Script or Save
 * is given a stem. A call has to be recorded before it draws, or the starting picture would
 * already contain its pixels.
 */
#include "platform/gdi/GdiTrace.h"

#include "platform/files/Files.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Ppm.h"
#include "platform/gdi/Region.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace {

std::string Hex(COLORREF color)
{
    // Six digits and the terminating null take 7 of the 8 bytes. Red comes first, so RGB(255, 128,
    // 0) gives "ff8000".
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

std::string Point(CPoint p)
{
    return std::to_string(p.x) + ',' + std::to_string(p.y);
}

// Gives the part that fill and frame lines share, such as "winding ff0000 0,0 10,0 10,5".
std::string RegionArguments(const CRgn& rgn, COLORREF color)
{
    std::string text = rgn.FillMode() == WINDING ? "winding " : "alternate ";
    text += Hex(color);
    for (CPoint p : rgn.Polygon())
        text += ' ' + Point(p);
    return text;
}

std::string RopName(DWORD rop)
{
    return rop == SRCAND ? "srcand" : rop == SRCPAINT ? "srcpaint" : "srccopy";
}

// Script and Save both build names here, which keeps the names in the script equal to those of the
// files: stem "run" and index 2 give "run-src2.ppm".
std::string SourceName(std::string_view stem, int index)
{
    return std::string(stem) + "-src" + std::to_string(index) + ".ppm";
}

}

void GdiTrace::Record(const CBitmap& canvas, Command command)
{
    // The first call fixes the canvas and keeps its content, so that the
    // replay starts from the same pixels.
    if (m_canvasWidth == 0) {
        m_canvasWidth = canvas.Width();
        m_canvasHeight = canvas.Height();
        m_commands.push_back({"blit srccopy 0 0 " + std::to_string(m_canvasWidth) + ' ' + std::to_string(m_canvasHeight) + ' ',
                              SourceIndex(canvas), " 0 0"});
    }
    m_commands.push_back(std::move(command));
}

int GdiTrace::SourceIndex(const CBitmap& bitmap)
{
    // A copy is kept because the bitmap may be drawn on after this call. The sizes are widened
    // before multiplying so that the product is not computed in int.
    const std::vector<std::uint32_t> pixels(bitmap.Bits(), bitmap.Bits() + size_t(bitmap.Width()) * size_t(bitmap.Height()));
    for (size_t i = 0; i < m_sources.size(); ++i) {
        const Image& image = m_sources[i];
        // Equal pictures share one entry, so blitting an unchanged bitmap many times stores it
        // once, at the cost of a copy and a search per call.
        if (image.width == bitmap.Width() && image.height == bitmap.Height() && image.pixels == pixels)
            return int(i);
    }
    m_sources.push_back({bitmap.Width(), bitmap.Height(), pixels});
    return int(m_sources.size() - 1);
}

void GdiTrace::FillRgn(const CBitmap& canvas, const CRgn& rgn, COLORREF color)
{
    Record(canvas, {"fill " + RegionArguments(rgn, color)});
}

void GdiTrace::FrameRgn(const CBitmap& canvas, const CRgn& rgn, COLORREF color, int nWidth, int nHeight)
{
    // Scripts frame 1 pixel wide and high only; other frames are noted, not replayed.
    if (nWidth != 1 || nHeight != 1) {
        Record(canvas, {"# frame " + std::to_string(nWidth) + 'x' + std::to_string(nHeight) + ' ' + RegionArguments(rgn, color)});
        return;
    }
    Record(canvas, {"frame " + RegionArguments(rgn, color)});
}

void GdiTrace::MoveTo(const CBitmap& canvas, CPoint point)
{
    Record(canvas, {"move " + Point(point)});
}

void GdiTrace::LineTo(const CBitmap& canvas, CPoint point)
{
    Record(canvas, {"line " + Point(point)});
}

void GdiTrace::Ellipse(const CBitmap& canvas, COLORREF color, int left, int top, int right, int bottom)
{
    Record(canvas, {"ellipse " + Hex(color) + ' ' + std::to_string(left) + ' ' + std::to_string(top) + ' ' +
                       std::to_string(right) + ' ' + std::to_string(bottom)});
}

void GdiTrace::BitBlt(const CBitmap& canvas, int x, int y, int nWidth, int nHeight, const CBitmap& source, int xSrc, int ySrc, DWORD dwRop)
{
    Command command;
    command.text = "blit " + RopName(dwRop) + ' ' + std::to_string(x) + ' ' + std::to_string(y) + ' ' +
                   std::to_string(nWidth) + ' ' + std::to_string(nHeight) + ' ';
    // The source is stored before Record runs, so when a blit is the first call its source takes
    // index 0 and a differing canvas index 1.
    command.source = SourceIndex(source);
    command.tail = ' ' + std::to_string(xSrc) + ' ' + std::to_string(ySrc);
    Record(canvas, std::move(command));
}

void GdiTrace::Clear()
{
    // Width 0 is what makes the next Record capture the canvas again.
    m_canvasWidth = 0;
    m_canvasHeight = 0;
    m_commands.clear();
    m_sources.clear();
}

std::string GdiTrace::Script(std::string_view sourceStem) const
{
    if (m_commands.empty())
        return {};
    // The black fill does not show, as the first command covers the whole canvas.
    std::string script = "canvas " + std::to_string(m_canvasWidth) + ' ' + std::to_string(m_canvasHeight) + " 000000\n";
    for (const Command& command : m_commands) {
        script += command.text;
        if (command.source >= 0)
            script += SourceName(sourceStem, command.source) + command.tail;
        script += '\n';
    }
    return script;
}

bool GdiTrace::Save(const std::filesystem::path& scriptPath) const
{
    const std::string stem = scriptPath.stem().string();
    // The script is written before its images, so a failure further down leaves it on disk with
    // the images saved so far.
    if (const int error = files::WriteFile(scriptPath, Script(stem)); error != 0) {
        errno = error;
        return false;
    }
    for (size_t i = 0; i < m_sources.size(); ++i) {
        const Image& image = m_sources[i];
        if (!WritePpm(scriptPath.parent_path() / SourceName(stem, int(i)), image.pixels.data(), image.width, image.height))
            return false;
    }
    return true;
}
