// Starts Tavelo on the Qt backend, closes its main window as the close box
// does, and reports through its exit status: 0 when the view's destruction
// ended the process, 3 when control came back instead.

#include "platform/framework/WinApp.h"
#include "platform/framework/Wnd.h"
#include "platform/framework/qt/QtBackend.h"

#include <QTimer>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    std::unique_ptr<Backend> backend = CreateQtBackend(argc, argv);
    AfxSetBackend(backend.get());
    if (!AfxStartApp({}))
        return 2;
    auto* frame = dynamic_cast<QWidget*>(AfxGetApp()->m_pMainWnd->Peer());
    QTimer::singleShot(100, frame, [frame] {
        std::puts("closing");
        std::fflush(stdout);
        frame->close();
    });
    backend->Run();
    return 3;
}
