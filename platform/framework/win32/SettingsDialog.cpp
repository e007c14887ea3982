/*
 * Builds a dialog template in memory and runs it modally, with the caller's SettingsForm as both
 * input and result. The form's address travels through DialogBoxIndirectParamW to SettingsProc,
 * which stores it at WM_INITDIALOG, fills the controls from it and writes the values back on an
 * accepted OK. Cancelling leaves the form as it was.
 */
#include "platform/framework/win32/SettingsDialog.h"

#include "platform/files/win32/SystemText.h"
#include "platform/framework/win32/DialogTemplate.h"

namespace win32 {

namespace {

constexpr int kChoiceId = 1001;
constexpr int kNumberId = 1002;
constexpr int kUnnamedId = 0xFFFF; // static texts, never asked for
constexpr unsigned kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082, kComboBox = 0x0085;

INT_PTR CALLBACK SettingsProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Still null for messages that come before WM_INITDIALOG, such as WM_SETFONT; those reach the
    // default case, which does not use it.
    auto* form = reinterpret_cast<SettingsForm*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        form = reinterpret_cast<SettingsForm*>(lParam);
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        for (const std::string& choice : form->choices)
            SendDlgItemMessageW(hwnd, kChoiceId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(choice).c_str()));
        SendDlgItemMessageW(hwnd, kChoiceId, CB_SETCURSEL, WPARAM(form->choice), 0);
        // Limits typing to as many digits as maximum has: 120 allows three. That still lets 999
        // in, so OK checks the value too.
        SendDlgItemMessageW(hwnd, kNumberId, EM_LIMITTEXT, WPARAM(std::to_wstring(form->maximum).size()), 0);
        SetDlgItemInt(hwnd, kNumberId, form->number, FALSE);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            BOOL bRead = FALSE;
            const UINT number = GetDlgItemInt(hwnd, kNumberId, &bRead, FALSE);
            // An empty field fails to read and is treated like a number too large. Nothing has
            // been written to form yet, so a later Cancel still leaves it unchanged.
            if (!bRead || number > form->maximum) {
                MessageBeep(MB_ICONWARNING);
                SetFocus(GetDlgItem(hwnd, kNumberId));
                SendDlgItemMessageW(hwnd, kNumberId, EM_SETSEL, 0, -1);
                return TRUE;
            }
            form->number = number;
            // With nothing selected the earlier choice stays.
            if (const LRESULT choice = SendDlgItemMessageW(hwnd, kChoiceId, CB_GETCURSEL, 0, 0); choice != CB_ERR)
                form->choice = int(choice);
            EndDialog(hwnd, IDOK);
            return TRUE;
        }
        // Esc and the caption's close button arrive here as well.
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(hwnd, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

bool RunSettingsDialog(SettingsForm& form, std::uintptr_t owner)
{
    DialogTemplate t;
    t.Dword(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    t.Dword(0);
    // Has to equal the number of Control calls below, since the system reads that many items from
    // the template.
    t.Word(7); // controls
    for (int value : {0, 0, 214, 62})
        t.Word(unsigned(value));
    t.Word(0); // no menu
    t.Word(0); // the standard dialog class
    t.Text(form.caption);
    // Point size and font name are expected at this place because DS_SETFONT is among the styles.
    t.Word(unsigned(form.fontPoints));
    t.Text(form.fontName);
    const DWORD child = WS_CHILD | WS_VISIBLE;
    t.Control(child | SS_LEFT, 7, 9, 52, 8, kUnnamedId, kStatic, form.choiceLabel);
    // For a drop-down list the height of 120 includes the opened list, not just the closed box.
    t.Control(child | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 62, 7, 80, 120, kChoiceId, kComboBox,
              {});
    t.Control(child | SS_LEFT, 7, 26, 52, 8, kUnnamedId, kStatic, form.numberLabel);
    t.Control(child | ES_NUMBER | ES_RIGHT | WS_BORDER | WS_TABSTOP | WS_GROUP, 62, 24, 30, 12, kNumberId, kEdit,
              {});
    t.Control(child | SS_LEFT, 96, 26, 112, 8, kUnnamedId, kStatic, form.numberNote);
    t.Control(child | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 104, 42, 50, 14, IDOK, kButton, form.ok);
    t.Control(child | BS_PUSHBUTTON | WS_TABSTOP, 158, 42, 50, 14, IDCANCEL, kButton, form.cancel);
    const INT_PTR answer =
        DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(t.Data()),
                                reinterpret_cast<HWND>(owner), SettingsProc, reinterpret_cast<LPARAM>(&form));
    // A dialog that could not be created returns 0 or -1, which counts as not accepted.
    return answer == IDOK;
}

} // namespace win32
