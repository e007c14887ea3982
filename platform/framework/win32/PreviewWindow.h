#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The print preview: a modal window over its owner that shows one page of
// a job as the printer gets it, a screen pixel to each of the page's where
// the screen has room, with buttons to print, to turn the pages and to
// close. Plain types, so that <windows.h> stays out of the backend.
namespace win32 {

struct PreviewSpec {
    std::string caption;
    std::string printText, previousText, nextText, closeText;
    unsigned from = 1, to = 1; // the job's pages
    int cx = 0, cy = 0;        // a page's size in pixels of 96 to the inch
    // A page's pixels, cx x cy, rows top to bottom, 0x00RRGGBB; kept by the
    // caller until the next call.
    std::function<const std::uint32_t*(unsigned nPage)> page;
};

// Shows the preview until it is closed; true when it was closed by its
// print button.
bool RunPreview(void* owner, const PreviewSpec& spec);

} // namespace win32
