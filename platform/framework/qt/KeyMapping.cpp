/*
 * Turns an accelerator's virtual-key code and modifier bits into a QKeySequence. KeyFromVirtualKey
 * looks for the code in the ranges that map by arithmetic, then in a table; a code found in
 * neither gives an empty sequence, whatever its modifiers.
 */
#include "platform/framework/qt/KeyMapping.h"

namespace {

struct NamedKey {
    int virtualKey;
    Qt::Key key;
};

constexpr NamedKey kNamedKeys[] = {
    {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab},    {0x0D, Qt::Key_Return},
    {0x1B, Qt::Key_Escape},    {0x20, Qt::Key_Space},  {0x21, Qt::Key_PageUp},
    {0x22, Qt::Key_PageDown},  {0x23, Qt::Key_End},    {0x24, Qt::Key_Home},
    {0x25, Qt::Key_Left},      {0x26, Qt::Key_Up},     {0x27, Qt::Key_Right},
    {0x28, Qt::Key_Down},      {0x2D, Qt::Key_Insert}, {0x2E, Qt::Key_Delete},
};

constexpr int kVirtualKeyF1 = 0x70;
constexpr int kVirtualKeyF24 = 0x87;

Qt::Key KeyFromVirtualKey(int virtualKey)
{
    // Letters and digits share their codes with Qt.
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return static_cast<Qt::Key>(virtualKey);
    // Both runs of function keys are without gaps, so the offset carries over: 0x74 is 4 past 0x70
    // and gives Qt::Key_F5.
    if (virtualKey >= kVirtualKeyF1 && virtualKey <= kVirtualKeyF24)
        return static_cast<Qt::Key>(Qt::Key_F1 + (virtualKey - kVirtualKeyF1));
    for (const NamedKey& named : kNamedKeys) {
        if (named.virtualKey == virtualKey)
            return named.key;
    }
    return Qt::Key_unknown;
}

}

QKeySequence AcceleratorKeySequence(const res::Accelerator& accelerator)
{
    const Qt::Key key = KeyFromVirtualKey(accelerator.key);
    if (key == Qt::Key_unknown)
        return {};
    Qt::KeyboardModifiers modifiers;
    if (accelerator.modifiers & res::Accelerator::Ctrl)
        modifiers |= Qt::ControlModifier;
    if (accelerator.modifiers & res::Accelerator::Shift)
        modifiers |= Qt::ShiftModifier;
    if (accelerator.modifiers & res::Accelerator::Alt)
        modifiers |= Qt::AltModifier;
    // Key 0x53 ('S') with the Ctrl and Shift bits becomes Ctrl+Shift+S; with no bits set it is the
    // bare key.
    return QKeySequence(QKeyCombination(modifiers, key));
}
