#pragma once

#include "platform/gdi/Types.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class CBitmap;
class CRgn;

// Records the drawing calls made through a context as a drawing script that
// gdiplay replays: the canvas as it was when recording began, then one command
// per call. Block-transfer sources are kept as images and saved beside the script.
class GdiTrace {
public:
    void FillRgn(const CBitmap& canvas, const CRgn& rgn, COLORREF color);
    void FrameRgn(const CBitmap& canvas, const CRgn& rgn, COLORREF color, int nWidth, int nHeight);
    void MoveTo(const CBitmap& canvas, CPoint point);
    void LineTo(const CBitmap& canvas, CPoint point);
    void Ellipse(const CBitmap& canvas, COLORREF color, int left, int top, int right, int bottom);
    void BitBlt(const CBitmap& canvas, int x, int y, int nWidth, int nHeight, const CBitmap& source, int xSrc, int ySrc, DWORD dwRop);

    bool IsEmpty() const { return m_commands.empty(); }
    void Clear();

    // The script, naming its sources `<sourceStem>-src<N>.ppm`.
    std::string Script(std::string_view sourceStem) const;
    // Writes the script and, beside it, its source images; false, with errno
    // set, when one could not be written in full.
    bool Save(const std::filesystem::path& scriptPath) const;

private:
    struct Image {
        int width;
        int height;
        std::vector<std::uint32_t> pixels;
    };
    struct Command {
        std::string text;
        int source = -1; // for a block transfer, the image its file name stands for
        std::string tail = {};
    };

    void Record(const CBitmap& canvas, Command command);
    int SourceIndex(const CBitmap& bitmap);

    int m_canvasWidth = 0;
    int m_canvasHeight = 0;
    std::vector<Command> m_commands;
    std::vector<Image> m_sources;
};
