/*
 * Looks scene numbers up in one table of menu commands, shared by IsScene and For. Next has the
 * order written into it, so a change of scenes must be made there as well.
 */
#include "app/cli/SceneCommand.h"

#include "res/Resource.h"

namespace cli {

namespace {

struct Entry {
    int scene;
    UINT command;
};

constexpr Entry kScenes[] = {
    {10, ID_VIEW_TITLE},  {1, ID_VIEW_SCENE1}, {2, ID_VIEW_SCENE2}, {3, ID_VIEW_SCENE3},
    {4, ID_VIEW_SCENE4},  {5, ID_VIEW_SCENE5}, {6, ID_VIEW_SCENE6}, {7, ID_VIEW_SCENE7},
};

} // namespace

bool SceneCommand::IsScene(int scene)
{
    for (const Entry& entry : kScenes) {
        if (entry.scene == scene)
            return true;
    }
    return false;
}

UINT SceneCommand::For(int scene)
{
    for (const Entry& entry : kScenes) {
        if (entry.scene == scene)
            return entry.command;
    }
    // Reached only for a number that IsScene refuses.
    return 0;
}

int SceneCommand::Next(int scene)
{
    if (scene >= 1 && scene < 7)
        return scene + 1;
    // 7 leads to 10, the title, and 10 leads back to 1.
    return scene == 7 ? 10 : 1;
}

} // namespace cli
