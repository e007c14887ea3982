/*
 * Appends texts and whole controls to a dialog template, word by word in the order the system
 * reads them.
 */
#include "platform/framework/win32/DialogTemplate.h"

#include "platform/files/win32/SystemText.h"

namespace win32 {

void DialogTemplate::Text(const std::string& text)
{
    for (wchar_t c : Widen(text))
        Word(c);
    Word(0);
}

void DialogTemplate::Control(std::uint32_t style, int x, int y, int cx, int cy, int id, unsigned windowClass,
                             const std::string& text)
{
    Align();
    Dword(style);
    Dword(0);
    for (int value : {x, y, cx, cy})
        Word(unsigned(value));
    Word(unsigned(id));
    // This mark says that the class follows as a number, not as a name.
    Word(0xFFFF);
    Word(windowClass);
    Text(text);
    Word(0); // no creation data
}

} // namespace win32
