/*
 * Gives each test its own view, created through the runtime class and owned by the fixture. Scene,
 * Tick and Click call the view's handlers in place of menu, timer and mouse messages.
 */
#pragma once

#include "tests/animation/StrokeProbe.h"

#include <gtest/gtest.h>

#include <memory>

// A view made the way the document template makes it, with no window: the
// handlers are called directly.
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_view.reset(static_cast<CTaveloView*>(RUNTIME_CLASS(CTaveloView)->CreateObject()));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so View never dereferences
        // a null pointer there.
        ASSERT_NE(m_view, nullptr);
    }

    CTaveloView& View() { return *m_view; }

    // Any number outside 1 to 7 selects the title, scene 10. A test of an unknown scene has to
    // write m_nScene itself.
    void Scene(int scene)
    {
        switch (scene) {
        case 1: m_view->OnViewScene1(); break;
        case 2: m_view->OnViewScene2(); break;
        case 3: m_view->OnViewScene3(); break;
        case 4: m_view->OnViewScene4(); break;
        case 5: m_view->OnViewScene5(); break;
        case 6: m_view->OnViewScene6(); break;
        case 7: m_view->OnViewScene7(); break;
        default: m_view->OnViewTitle(); break;
        }
    }

    void Tick(int count, UINT_PTR id = 1) { probe::Tick(*m_view, count, id); }

    void Click(CPoint down, CPoint up)
    {
        m_view->OnLButtonDown(0, down);
        m_view->OnLButtonUp(0, up);
    }

private:
    std::unique_ptr<CTaveloView> m_view;
};
