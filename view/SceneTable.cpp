/*
 * Ties each scene number to its menu command, set-up, timer step and colour rule, and answers the
 * scene commands that the base class leaves unhandled by looking up their row.
 */
#include "view/TaveloView.h"

#include "platform/framework/CmdTarget.h"
#include "res/Resource.h"

#include <algorithm>

// In the View menu's order. A new scene is a row here, its set-up and step
// (animation/), and its menu item (res/).
std::span<const CTaveloView::SceneRow> CTaveloView::Scenes()
{
    using Rule = render::ColorRule;
    // Static storage keeps the returned span, and the row pointers FindScene hands out, valid
    // after the call.
    static constexpr SceneRow rows[] = {
        {10, ID_VIEW_TITLE, &CTaveloView::SetupTitle, nullptr, Rule::Palette},
        {1, ID_VIEW_SCENE1, &CTaveloView::SetupScene1, &CTaveloView::StepScene1, Rule::Single},
        {2, ID_VIEW_SCENE2, &CTaveloView::SetupScene2, &CTaveloView::StepScene2, Rule::Palette},
        {3, ID_VIEW_SCENE3, &CTaveloView::SetupScene3, &CTaveloView::StepScene3, Rule::Palette},
        {4, ID_VIEW_SCENE4, &CTaveloView::SetupScene4, &CTaveloView::StepScene4, Rule::Palette},
        {5, ID_VIEW_SCENE5, &CTaveloView::SetupScene5, nullptr, Rule::Cycle},
        {6, ID_VIEW_SCENE6, &CTaveloView::SetupScene6, &CTaveloView::StepScene6, Rule::Cycle},
        {7, ID_VIEW_SCENE7, &CTaveloView::SetupScene7, &CTaveloView::StepScene7, Rule::Cycle},
    };
    return rows;
}

const CTaveloView::SceneRow* CTaveloView::FindScene(int nScene)
{
    const auto rows = Scenes();
    // Searches by number because a scene number is not a position: 10, the title, is row 0, while
    // 8 matches no row and gives null.
    const auto row = std::ranges::find(rows, nScene, &SceneRow::scene);
    return row == rows.end() ? nullptr : &*row;
}

BOOL CTaveloView::OnCmdMsg(UINT nID, CCmdUI* pCmdUI)
{
    if (CView::OnCmdMsg(nID, pCmdUI))
        return TRUE;
    const auto rows = Scenes();
    const auto row = std::ranges::find(rows, nID, &SceneRow::command);
    if (row == rows.end())
        return FALSE;
    // A non-null pCmdUI only asks for the menu item's state, so the scene must not restart here.
    if (pCmdUI) {
        pCmdUI->m_nID = nID;
        pCmdUI->SetCheck(m_nScene == row->scene ? TRUE : FALSE);
    } else {
        ChooseScene(row->scene);
    }
    return TRUE;
}
