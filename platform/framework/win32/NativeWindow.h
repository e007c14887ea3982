#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The Win32 windows of the backend, behind plain types: the framework's
// own names (DWORD, MB_OK, MessageBox...) and <windows.h> never meet in one
// source, so this header includes neither.
namespace win32 {

// What a window tells the side that owns it. Nothing is told while the
// window is being made.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    // The client area's pixels to show, rows top to bottom, 0x00RRGGBB,
    // drawn afresh by the callee; cx x cy large.
    virtual const std::uint32_t* Paint(int& cx, int& cy) = 0;
    virtual void Size(int cx, int cy) = 0;
    virtual void Timer(std::uintptr_t id) = 0;
    virtual void LeftButton(bool bDown, int x, int y) = 0;
    virtual void Command(unsigned id) = 0;
    virtual void Close() = 0;
    // A menu item's state, asked as its menu opens: check 1 for checked.
    virtual void CommandState(unsigned id, bool& bEnabled, int& check) = 0;
};

struct FrameSpec {
    std::string caption;
    bool bDefaultPlace = true;
    int x = 0, y = 0;
    bool bDefaultSize = true;
    int cx = 0, cy = 0;
    // The program's menu, accelerators and icon group of this identifier.
    unsigned resourceId = 0;
};

class Window;

Window* CreateFrame(const FrameSpec& spec, WindowEvents* events);
// A child filling its parent's client area, kept so.
Window* CreateChild(Window* parent, WindowEvents* events);
void SetTimer(Window* window, std::uintptr_t id, unsigned ms);
void Invalidate(Window* window);
void Update(Window* window);
void Show(Window* window, int nCmdShow);
void Move(Window* window, int x, int y, int cx, int cy, bool bRepaint);
void SetCaption(Window* window, const std::string& caption);
void GetClientSize(const Window* window, int& cx, int& cy);
void Destroy(Window* window);

// The main frame's window handle (an HWND), dialogs' owner; null when there
// is no frame.
void* FrameHandle();
// A command to the main frame, delivered by the message loop.
void PostCommand(unsigned id);

// The message loop, with the frame's accelerators, until Quit.
int Run();
void Quit(int code);

// A modal box over the main frame; styles and answers are the system's.
int ShowMessageBox(const std::string& text, const std::string& caption, unsigned type);
// The common dialogs; filter is "name\0pattern\0...\0", names UTF-8.
bool ChooseFile(bool bSave, const std::string& defaultName, const std::string& filter, std::string& path);

// A modal dialog from a template in dialog units, over the main frame;
// returns the pressed button's id, or 2 (cancel) when closed.
struct DialogControl {
    enum class Kind { Icon, StaticText, DefaultButton };
    Kind kind = Kind::StaticText;
    std::string text;
    unsigned iconId = 0; // the program's icon group, for an icon
    int x = 0, y = 0, cx = 0, cy = 0;
    int id = -1;
};

struct DialogSpec {
    std::string caption;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string fontName;
    int fontPoints = 9;
    std::vector<DialogControl> controls;
};

int RunDialog(const DialogSpec& spec);

// The command line's arguments after the program's name, in UTF-8.
std::vector<std::string> Arguments();
// The program's own file, in UTF-8.
std::string ProgramPath();

} // namespace win32
