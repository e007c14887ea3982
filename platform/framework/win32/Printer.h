#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The printer the program prints to and its settings as the set-up and
// print dialogs leave them: the system's default printer at first. Plain
// types, so that <windows.h> stays out of the backend.
namespace win32 {

class Printer {
public:
    Printer() = default;
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // False when the system has no printer.
    bool Ready();
    std::string Name();
    // The system's page set-up dialog, with its printer button.
    void Setup(void* owner);
    // The print dialog for pages nMin to nMax; from and to in and out.
    // False when cancelled.
    bool Choose(void* owner, unsigned nMin, unsigned nMax, unsigned& from, unsigned& to);
    // The printable area in pixels of 96 to the inch, the pixels a job's
    // pages are drawn in.
    bool PageSize(int& cx, int& cy);

    // One page of the job as the printer gets it: cx x cy pixels, rows top
    // to bottom, 0x00RRGGBB; null when it could not be drawn.
    using PagePixels = std::function<const std::uint32_t*(unsigned nPage)>;
    // A job named name of pages from to to, each cx x cy, laid on the
    // printable area from its origin. False when the printer failed.
    bool Print(const std::string& name, unsigned from, unsigned to, int cx, int cy, const PagePixels& page);

private:
    void* m_devMode = nullptr;  // the printer's settings (DEVMODEW)
    void* m_devNames = nullptr; // its driver, device and port (DEVNAMES)
};

} // namespace win32
