#pragma once

#include "platform/framework/FrameWnd.h"
#include "platform/framework/Wnd.h"

#include <functional>
#include <vector>

struct RecordedMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Keeps every message a backend sends; optionally draws on WM_PAINT.
class RecordingWnd : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        messages.push_back({message, wParam, lParam});
        if (message == WM_PAINT && onPaint)
            onPaint(Peer()->ClientSurface());
        return 0;
    }

    std::vector<RecordedMessage> Of(UINT message) const
    {
        std::vector<RecordedMessage> found;
        for (const RecordedMessage& m : messages) {
            if (m.message == message)
                found.push_back(m);
        }
        return found;
    }

    std::vector<RecordedMessage> messages;
    std::function<void(CBitmap&)> onPaint;
};

// A frame that keeps its messages and whose command update checks one item.
class RecordingFrame : public CFrameWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        messages.push_back({message, wParam, lParam});
        return 0;
    }

    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI) override
    {
        if (pCmdUI == nullptr)
            return FALSE;
        pCmdUI->SetCheck(nID == checkedId ? 1 : 0);
        pCmdUI->Enable(nID != disabledId);
        return TRUE;
    }

    // The test owns the frame; a destroyed one must not delete itself.
    void PostNcDestroy() override {}

    std::vector<UINT> Commands() const
    {
        std::vector<UINT> ids;
        for (const RecordedMessage& m : messages) {
            if (m.message == WM_COMMAND)
                ids.push_back(static_cast<UINT>(m.wParam));
        }
        return ids;
    }

    std::vector<RecordedMessage> messages;
    UINT checkedId = 0;
    UINT disabledId = 0;
};
