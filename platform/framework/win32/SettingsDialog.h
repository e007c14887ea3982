#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace win32 {

// A small modal dialog of two settings: one of a list, and a whole number
// from 0 to maximum with a note after it (its unit). Texts are UTF-8.
struct SettingsForm {
    std::string caption;
    std::string fontName;
    int fontPoints = 9;
    std::string choiceLabel;
    std::vector<std::string> choices;
    int choice = 0;
    std::string numberLabel;
    std::string numberNote;
    unsigned number = 0;
    unsigned maximum = 0;
    std::string ok;
    std::string cancel;
};

// Shows form over owner (a window handle, 0 for none). With OK, true and
// form's choice and number as the user left them; a number out of range
// keeps the dialog open.
bool RunSettingsDialog(SettingsForm& form, std::uintptr_t owner);

} // namespace win32
