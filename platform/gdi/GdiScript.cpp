/*
 * Turns a line-based text script into a list of drawing commands and plays them on an in-memory
 * canvas through CDC. Parsing does all the validation and loads every blit source, so playing
 * reads no files and works only on checked commands. A single bad line rejects the whole script
 * with an error naming that line. The first command must be a canvas, because it creates the
 * bitmap that later commands draw on. Playing can also collect text answers about regions and
 * point tests.
 */
#include "platform/gdi/GdiScript.h"

#include "platform/files/Files.h"
#include "platform/gdi/Ppm.h"
#include "platform/gdi/Surface.h"

#include <algorithm>
#include <charconv>

namespace {

// The tokens are views into the line, so they are valid only as long as the script's text.
// Treating \r as a separator lets lines ending in \r\n parse like those ending in \n.
std::vector<std::string_view> Tokens(std::string_view line)
{
    std::vector<std::string_view> tokens;
    size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos)
            return tokens;
        // With no separator left, find_first_of gives npos, which min turns into the end of the
        // line.
        const size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
        tokens.push_back(line.substr(at, end - at));
        at = end;
    }
}

// The whole token must be a number: "12x", "+5" and an empty token fail, as does a value that
// doesn't fit an int.
bool ParseInt(std::string_view text, int& value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Takes exactly six hex digits, red first: ff8000 gives RGB(255, 128, 0). A leading # can't be
// used, since Parse cuts the line there as a comment.
bool ParseColor(std::string_view text, COLORREF& color)
{
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (ec != std::errc() || end != text.data() + text.size() || text.size() != 6)
        return false;
    color = RGB(value >> 16 & 0xFF, value >> 8 & 0xFF, value & 0xFF);
    return true;
}

// Reads "x,y" with no space around the comma, as in 3,-4. A second comma stays in the y part and
// makes it fail. The point may hold a new x even when this returns false.
bool ParsePoint(std::string_view text, CPoint& point)
{
    const size_t comma = text.find(',');
    return comma != std::string_view::npos && ParseInt(text.substr(0, comma), point.x) &&
           ParseInt(text.substr(comma + 1), point.y);
}

bool ParseMode(std::string_view text, int& mode)
{
    if (text == "alternate")
        mode = ALTERNATE;
    else if (text == "winding")
        mode = WINDING;
    else
        return false;
    return true;
}

bool ParseRop(std::string_view text, DWORD& rop)
{
    if (text == "srccopy")
        rop = SRCCOPY;
    else if (text == "srcand")
        rop = SRCAND;
    else if (text == "srcpaint")
        rop = SRCPAINT;
    else
        return false;
    return true;
}

// An empty list succeeds, so a polygon may have no points; whether it makes a region is settled in
// Run.
bool ParsePoints(std::span<const std::string_view> tokens, std::vector<CPoint>& points)
{
    for (std::string_view token : tokens) {
        CPoint p;
        if (!ParsePoint(token, p))
            return false;
        points.push_back(p);
    }
    return true;
}

}

std::unique_ptr<GdiScript> GdiScript::Parse(std::string_view text, const std::filesystem::path& baseDir, std::string& error)
{
    std::unique_ptr<GdiScript> script(new GdiScript);
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; without the min, remove_prefix would go one past the
        // end of the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        line = line.substr(0, line.find('#'));
        if (!script->ParseLine(line, baseDir, error)) {
            error = "line " + std::to_string(lineNumber) + ": " + error;
            return nullptr;
        }
    }
    if (script->m_commands.empty()) {
        error = "line " + std::to_string(lineNumber + 1) + ": no canvas yet";
        return nullptr;
    }
    return script;
}

// Blit files named in the script are looked up relative to the script's own directory, not the
// working directory.
std::unique_ptr<GdiScript> GdiScript::Load(const std::filesystem::path& path, std::string& error)
{
    std::string text;
    if (std::string reason = files::ReadRegularFile(path, kMaxScriptBytes, text); !reason.empty()) {
        error = "cannot read " + path.string() + ": " + reason;
        return nullptr;
    }
    return Parse(text, path.parent_path(), error);
}

bool GdiScript::ParseLine(std::string_view line, const std::filesystem::path& baseDir, std::string& error)
{
    const std::vector<std::string_view> t = Tokens(line);
    if (t.empty())
        return true;
    // A known name with the wrong number of tokens matches no branch below, leaves ok false and
    // gets the same error as an unknown name.
    Command c{};
    const std::string_view name = t[0];
    bool ok = false;
    // Every number but the canvas's size is a coordinate or an extent.
    std::vector<int> coordinates;
    if (name == "canvas" && t.size() == 4) {
        c.op = Op::Canvas;
        ok = ParseInt(t[1], c.values[0]) && ParseInt(t[2], c.values[1]) && ParseColor(t[3], c.color) &&
             c.values[0] > 0 && c.values[1] > 0;
        // The product is taken in 64 bits, so two large sides can't overflow before the
        // comparison.
        if (ok && (c.values[0] > kMaxCanvasSide || c.values[1] > kMaxCanvasSide ||
                   std::int64_t(c.values[0]) * c.values[1] > kMaxCanvasPixels)) {
            error = "canvas larger than " + std::to_string(kMaxCanvasSide) + " pixels a side or " +
                    std::to_string(kMaxCanvasPixels) + " pixels in all";
            return false;
        }
    } else if ((name == "fill" || name == "frame") && t.size() >= 3) {
        c.op = name == "fill" ? Op::Fill : Op::Frame;
        ok = ParseMode(t[1], c.mode) && ParseColor(t[2], c.color) && ParsePoints(std::span(t).subspan(3), c.points);
    } else if (name == "inside" && t.size() >= 3) {
        c.op = Op::Inside;
        CPoint q{0, 0};
        ok = ParseMode(t[1], c.mode) && ParsePoint(t[2], q) && ParsePoints(std::span(t).subspan(3), c.points);
        c.values[0] = q.x;
        c.values[1] = q.y;
        coordinates = {q.x, q.y};
    } else if ((name == "move" || name == "line") && t.size() == 2) {
        c.op = name == "move" ? Op::Move : Op::Line;
        CPoint p{0, 0};
        ok = ParsePoint(t[1], p);
        c.values[0] = p.x;
        c.values[1] = p.y;
        coordinates = {p.x, p.y};
    } else if (name == "ellipse" && t.size() == 6) {
        c.op = Op::Ellipse;
        ok = ParseColor(t[1], c.color);
        for (int i = 0; i < 4; ++i)
            ok = ok && ParseInt(t[2 + i], c.values[i]);
        coordinates.assign(c.values, c.values + 4);
    } else if (name == "blit" && t.size() == 9) {
        // The tokens are rop, x, y, width, height, file, source x, source y. The file, t[6], is
        // left for the end, and being one token it can't contain spaces.
        c.op = Op::Blit;
        ok = ParseRop(t[1], c.rop) && ParseInt(t[2], c.values[0]) && ParseInt(t[3], c.values[1]) &&
             ParseInt(t[4], c.values[2]) && ParseInt(t[5], c.values[3]) && ParseInt(t[7], c.values[4]) &&
             ParseInt(t[8], c.values[5]);
        coordinates.assign(c.values, c.values + 6);
    }
    if (!ok) {
        error = "unknown or malformed command '" + std::string(name) + "'";
        return false;
    }
    if (c.points.size() > kMaxPolygonPoints) {
        error = "polygon of more than " + std::to_string(kMaxPolygonPoints) + " points";
        return false;
    }
    for (const CPoint& p : c.points) {
        coordinates.push_back(p.x);
        coordinates.push_back(p.y);
    }
    // Both limits are inclusive. Polygon points are checked here together with the command's own
    // numbers.
    if (std::any_of(coordinates.begin(), coordinates.end(), [](int v) { return v < -kMaxCoordinate || v > kMaxCoordinate; })) {
        error = "coordinate beyond " + std::to_string(kMaxCoordinate) + " either side of 0";
        return false;
    }
    if (m_commands.empty() && c.op != Op::Canvas) {
        error = "no canvas yet";
        return false;
    }
    // Loaded last, so a line that fails another check never touches the disk.
    if (c.op == Op::Blit) {
        std::string reason;
        c.source = SourceFor(baseDir / std::string(t[6]), reason);
        if (c.source < 0) {
            error = "cannot read " + std::string(t[6]) + ": " + reason;
            return false;
        }
    }
    m_commands.push_back(std::move(c));
    return true;
}

// Returns the index of the loaded image, or -1 with error set. Paths are compared as written, so
// a.ppm and ./a.ppm load separately.
int GdiScript::SourceFor(const std::filesystem::path& path, std::string& error)
{
    for (size_t i = 0; i < m_sources.size(); ++i) {
        if (m_sources[i]->path == path)
            return int(i);
    }
    auto source = std::make_unique<Source>();
    source->path = path;
    if (!ReadPpm(path, source->bitmap, error))
        return -1;
    source->dc.CreateCompatibleDC(nullptr);
    // The dc keeps a bare pointer to the bitmap; each Source has its own allocation so that the
    // pointer stays good when m_sources grows.
    source->dc.SelectObject(&source->bitmap);
    m_sources.push_back(std::move(source));
    return int(m_sources.size() - 1);
}

// answers may be null, in which case the commands still draw and the replies are dropped.
void GdiScript::Play(std::vector<std::string>* answers)
{
    for (const Command& command : m_commands)
        Run(command, answers);
}

void GdiScript::Run(const Command& c, std::vector<std::string>* answers)
{
    const auto answer = [answers](std::string text) {
        if (answers)
            answers->push_back(std::move(text));
    };
    switch (c.op) {
    case Op::Canvas: {
        // Only the first canvas run creates the bitmap. A later one, or another Play, refills the
        // same bitmap with its colour and leaves the pen position alone.
        if (m_dc.IsNull()) {
            m_canvas.CreateCompatibleBitmap(nullptr, c.values[0], c.values[1]);
            m_dc.CreateCompatibleDC(nullptr);
            m_dc.SelectObject(&m_canvas);
        }
        FillPixels(m_canvas.Bits(), size_t(m_canvas.Width()) * size_t(m_canvas.Height()), PixelOf(c.color));
        break;
    }
    case Op::Fill:
    case Op::Frame:
    case Op::Inside: {
        CRgn rgn;
        if (!rgn.CreatePolygonRgn(c.points.data(), int(c.points.size()), c.mode)) {
            answer("region null");
            // An inside test thus always ends with an "inside" answer, here after "region null".
            if (c.op == Op::Inside)
                answer("inside 0");
            break;
        }
        if (c.op == Op::Inside) {
            answer(rgn.PtInRegion(c.values[0], c.values[1]) ? "inside 1" : "inside 0");
            break;
        }
        CBrush brush(c.color);
        if (c.op == Op::Fill)
            m_dc.FillRgn(&rgn, &brush);
        else
            m_dc.FrameRgn(&rgn, &brush, 1, 1);
        break;
    }
    case Op::Move:
        m_dc.MoveTo(c.values[0], c.values[1]);
        break;
    case Op::Line:
        m_dc.LineTo(c.values[0], c.values[1]);
        break;
    case Op::Ellipse: {
        CBrush brush(c.color);
        CBrush* previous = m_dc.SelectObject(&brush);
        m_dc.Ellipse(c.values[0], c.values[1], c.values[2], c.values[3]);
        // The dc holds only a pointer to the brush, which ends with this block, so the earlier one
        // must go back first.
        m_dc.SelectObject(previous);
        break;
    }
    case Op::Blit:
        m_dc.BitBlt(c.values[0], c.values[1], c.values[2], c.values[3], &m_sources[size_t(c.source)]->dc, c.values[4],
                    c.values[5], c.rop);
        break;
    }
}
