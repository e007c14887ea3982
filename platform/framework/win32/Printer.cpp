/*
 * Keeps the chosen printer as two global memory blocks, the form in which the system's dialogs
 * take and return it, and prints jobs of 96 dpi pixels to it. The other public methods go through
 * Ready first, which fetches the default printer once. PageSize and Print each open a device
 * context from the blocks and delete it before returning. Print wraps PrintPages in a document
 * that is either ended or aborted.
 */
#include "platform/framework/win32/Printer.h"

#include "platform/files/win32/SystemText.h"
#include "platform/framework/win32/PixelInfo.h"

#include <commdlg.h>

namespace win32 {

namespace {

constexpr int kJobDpi = 96;

// The printer's device context for its settings; null on failure.
HDC PrinterDC(HGLOBAL devNames, HGLOBAL devMode)
{
    // The offsets in DEVNAMES count characters, not bytes, from the start of the block, hence the
    // wchar_t base. Both blocks stay locked until CreateDCW has read the names and settings inside
    // them.
    const auto* names = static_cast<const DEVNAMES*>(GlobalLock(devNames));
    if (!names)
        return nullptr;
    const auto* base = reinterpret_cast<const wchar_t*>(names);
    const auto* mode = static_cast<const DEVMODEW*>(devMode ? GlobalLock(devMode) : nullptr);
    HDC dc = CreateDCW(base + names->wDriverOffset, base + names->wDeviceOffset, nullptr, mode);
    if (mode)
        GlobalUnlock(devMode);
    GlobalUnlock(devNames);
    return dc;
}

// Draws the job's pages; false at the first call that fails.
bool PrintPages(HDC dc, unsigned from, unsigned to, int cx, int cy, const Printer::PagePixels& page)
{
    // The job's pixels are 96 to the inch; the printer's nearest pixels
    // keep them square and sharp.
    const int cxDevice = MulDiv(cx, GetDeviceCaps(dc, LOGPIXELSX), kJobDpi);
    // On a 600 dpi printer, 768 job pixels become 768 * 600 / 96 = 4800 device pixels. Each axis
    // uses its own resolution, as the two may differ.
    const int cyDevice = MulDiv(cy, GetDeviceCaps(dc, LOGPIXELSY), kJobDpi);
    const BITMAPINFO info = PixelInfo(cx, cy);
    SetStretchBltMode(dc, COLORONCOLOR);
    for (unsigned nPage = from; nPage <= to; ++nPage) {
        const std::uint32_t* pixels = page(nPage);
        // The pixels are asked for before StartPage, so a page that cannot be drawn is never
        // begun. After a failure the caller aborts the document.
        if (!pixels || StartPage(dc) <= 0)
            return false;
        if (StretchDIBits(dc, 0, 0, cxDevice, cyDevice, 0, 0, cx, cy, pixels, &info, DIB_RGB_COLORS, SRCCOPY) == 0 ||
            EndPage(dc) <= 0)
            return false;
    }
    return true;
}

} // namespace

Printer::~Printer()
{
    if (m_devMode)
        GlobalFree(m_devMode);
    if (m_devNames)
        GlobalFree(m_devNames);
}

bool Printer::Ready()
{
    if (m_devNames)
        return true;
    PRINTDLGW pd {};
    pd.lStructSize = sizeof pd;
    // Fills in the default printer's blocks without showing a dialog; this needs both handles null
    // on entry. On failure the members stay null, so the next call tries again.
    pd.Flags = PD_RETURNDEFAULT | PD_NOWARNING;
    if (!PrintDlgW(&pd))
        return false;
    m_devMode = pd.hDevMode;
    m_devNames = pd.hDevNames;
    return m_devNames != nullptr;
}

std::string Printer::Name()
{
    if (!Ready())
        return {};
    const auto* names = static_cast<const DEVNAMES*>(GlobalLock(m_devNames));
    if (!names)
        return {};
    std::string name = Narrow(reinterpret_cast<const wchar_t*>(names) + names->wDeviceOffset);
    GlobalUnlock(m_devNames);
    return name;
}

void Printer::Setup(void* owner)
{
    if (!Ready())
        return;
    PAGESETUPDLGW psd {};
    psd.lStructSize = sizeof psd;
    psd.hwndOwner = static_cast<HWND>(owner);
    psd.hDevMode = m_devMode;
    psd.hDevNames = m_devNames;
    // The frame goes at the printable area's origin; margins would not move it.
    psd.Flags = PSD_DISABLEMARGINS;
    PageSetupDlgW(&psd);
    // The dialog may free or replace the blocks it was given, so its handles are taken back
    // whatever its result; the old ones may no longer be valid.
    m_devMode = psd.hDevMode;
    m_devNames = psd.hDevNames;
}

bool Printer::Choose(void* owner, unsigned nMin, unsigned nMax, unsigned& from, unsigned& to)
{
    if (!Ready())
        return false;
    PRINTDLGW pd {};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = static_cast<HWND>(owner);
    pd.hDevMode = m_devMode;
    pd.hDevNames = m_devNames;
    // Copies and collation stay in the DEVMODE for the driver to carry out, so Print sends each
    // page once.
    pd.Flags = PD_ALLPAGES | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
    pd.nMinPage = WORD(nMin);
    pd.nMaxPage = WORD(nMax);
    pd.nFromPage = WORD(from);
    pd.nToPage = WORD(to);
    const BOOL chosen = PrintDlgW(&pd);
    m_devMode = pd.hDevMode;
    m_devNames = pd.hDevNames;
    if (!chosen)
        return false;
    // With all pages chosen, from and to keep the caller's values.
    if (pd.Flags & PD_PAGENUMS) {
        from = pd.nFromPage;
        to = pd.nToPage;
    }
    return true;
}

bool Printer::PageSize(int& cx, int& cy)
{
    if (!Ready())
        return false;
    HDC dc = PrinterDC(m_devNames, m_devMode);
    if (!dc)
        return false;
    // The reverse of PrintPages' scaling: 4800 device pixels at 600 dpi give 768. MulDiv returns
    // -1 when it fails, which the final test turns into false.
    cx = MulDiv(GetDeviceCaps(dc, HORZRES), kJobDpi, GetDeviceCaps(dc, LOGPIXELSX));
    cy = MulDiv(GetDeviceCaps(dc, VERTRES), kJobDpi, GetDeviceCaps(dc, LOGPIXELSY));
    DeleteDC(dc);
    return cx > 0 && cy > 0;
}

bool Printer::Print(const std::string& name, unsigned from, unsigned to, int cx, int cy, const PagePixels& page)
{
    if (!Ready())
        return false;
    HDC dc = PrinterDC(m_devNames, m_devMode);
    if (!dc)
        return false;
    // Held in a variable because doc points into it.
    const std::wstring docName = Widen(name);
    DOCINFOW doc {};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = docName.c_str();
    // If the document does not start, there is nothing to end or abort.
    bool ok = StartDocW(dc, &doc) > 0;
    if (ok) {
        ok = PrintPages(dc, from, to, cx, cy, page);
        if (ok)
            ok = EndDoc(dc) > 0;
        else
            AbortDoc(dc);
    }
    DeleteDC(dc);
    return ok;
}

} // namespace win32
