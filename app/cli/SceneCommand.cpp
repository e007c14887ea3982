#include "app/cli/SceneCommand.h"

#include "view/TaveloView.h"

namespace cli {

bool SceneCommand::IsScene(int scene) { return CTaveloView::FindScene(scene) != nullptr; }

UINT SceneCommand::For(int scene)
{
    const CTaveloView::SceneRow* row = CTaveloView::FindScene(scene);
    return row ? row->command : 0;
}

// The menu lists the title first: after the last scene comes the title,
// and after anything else the scene after the title.
int SceneCommand::Next(int scene)
{
    const auto rows = CTaveloView::Scenes();
    const CTaveloView::SceneRow* row = CTaveloView::FindScene(scene);
    const std::size_t at = row ? std::size_t(row - rows.data()) : 0;
    return rows[(at + 1) % rows.size()].scene;
}

} // namespace cli
