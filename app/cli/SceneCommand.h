#pragma once

#include "platform/gdi/Types.h"

namespace cli {

// The View menu's scene commands by scene number.
class SceneCommand {
public:
    // 1 to 7 and 10, the scenes the menu offers.
    static bool IsScene(int scene);
    // The command identifier of a scene that IsScene accepts.
    static UINT For(int scene);
    // The scene after scene in the menu's order, 1 to 7 and then the title,
    // round again; 1 after anything else.
    static int Next(int scene);
};

} // namespace cli
