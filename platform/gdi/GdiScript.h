#pragma once

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A drawing script: one command a line, played through CDC on a canvas of its own.
//
//   canvas W H RRGGBB              a W x H canvas filled with the colour (later: refilled)
//   fill MODE RRGGBB P0 P1 ...     polygon region (alternate|winding) filled with a brush
//   frame MODE RRGGBB P0 P1 ...    the same region framed 1 pixel wide and high
//   inside MODE Q P0 P1 ...        answers "inside 0" or "inside 1"
//   move P / line P                current position; line with the default pen
//   ellipse RRGGBB L T R B         ellipse with the default pen and a solid brush
//   blit ROP DX DY W H FILE SX SY  transfer from a P6 image (srccopy|srcand|srcpaint)
//
// `#` starts a comment, points are x,y, colours hex. A region command whose
// region cannot be made answers "region null" and draws nothing.
//
// Scripts may come from anywhere, so what one line can ask for is bounded:
// the canvas's size, every coordinate and extent, and the points of a polygon;
// and what it is read from: regular files of bounded size (images as ReadPpm).
class GdiScript {
public:
    static constexpr int kMaxCanvasSide = 16384;
    static constexpr std::int64_t kMaxCanvasPixels = std::int64_t(1) << 26;
    static constexpr int kMaxCoordinate = 1000000;
    static constexpr size_t kMaxPolygonPoints = 1024;
    static constexpr std::size_t kMaxScriptBytes = std::size_t(1) << 24;

    // Null, with `error` set, when the text is not a script; images are read
    // relative to `baseDir`.
    static std::unique_ptr<GdiScript> Parse(std::string_view text, const std::filesystem::path& baseDir, std::string& error);
    static std::unique_ptr<GdiScript> Load(const std::filesystem::path& path, std::string& error);

    GdiScript(const GdiScript&) = delete;
    GdiScript& operator=(const GdiScript&) = delete;

    // Runs every command in order; `answers`, when given, receives the answer lines.
    void Play(std::vector<std::string>* answers);
    const CBitmap& Canvas() const { return m_canvas; }

private:
    enum class Op { Canvas, Fill, Frame, Inside, Move, Line, Ellipse, Blit };
    struct Command {
        Op op;
        int mode = ALTERNATE;
        COLORREF color = 0;
        DWORD rop = SRCCOPY;
        int values[6] = {};
        int source = -1;
        std::vector<CPoint> points;
    };
    struct Source {
        std::filesystem::path path;
        CBitmap bitmap;
        CDC dc;
    };

    GdiScript() = default;
    bool ParseLine(std::string_view line, const std::filesystem::path& baseDir, std::string& error);
    int SourceFor(const std::filesystem::path& path, std::string& error);
    void Run(const Command& command, std::vector<std::string>* answers);

    std::vector<Command> m_commands;
    std::vector<std::unique_ptr<Source>> m_sources;
    CBitmap m_canvas;
    CDC m_dc;
};
