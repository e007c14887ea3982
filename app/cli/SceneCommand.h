#pragma once

#include "platform/gdi/Types.h"

namespace cli {

// The View menu's scene commands by scene number, from the view's scene table.
class SceneCommand {
public:
    // The scenes the menu offers.
    static bool IsScene(int scene);
    // The command identifier of a scene that IsScene accepts.
    static UINT For(int scene);
    // The scene after scene in the menu's order (the title, then 1 to 7),
    // round again; the first after the title after anything else.
    static int Next(int scene);
};

} // namespace cli
