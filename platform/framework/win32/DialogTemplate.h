#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace win32 {

// A dialog template's memory as the system reads it: WORDs, each item
// starting on a DWORD, texts in UTF-16.
class DialogTemplate {
public:
    void Word(unsigned value) { m_words.push_back(std::uint16_t(value)); }
    void Dword(std::uint32_t value)
    {
        Word(value & 0xFFFF);
        Word(value >> 16);
    }
    // A UTF-8 text, ended by a zero.
    void Text(const std::string& text);
    void Align()
    {
        if (m_words.size() % 2)
            Word(0);
    }
    // One control of a DLGTEMPLATE: its place in dialog units, its id and
    // its predefined class (0x0080 button, 0x0081 edit, 0x0082 static,
    // 0x0085 combo box).
    void Control(std::uint32_t style, int x, int y, int cx, int cy, int id, unsigned windowClass,
                 const std::string& text);
    const std::uint16_t* Data() const { return m_words.data(); }

private:
    std::vector<std::uint16_t> m_words;
};

} // namespace win32
