#include "app/Program.h"

#include "platform/framework/Backend.h"
#include "platform/framework/WinApp.h"

#include <memory>
#include <string>
#include <vector>

#ifdef TAVELO_QT
#include "platform/framework/qt/QtBackend.h"
#else
#include "platform/framework/headless/HeadlessBackend.h"
#endif

int RunProgram(int argc, char** argv)
{
#ifdef TAVELO_QT
    // Qt takes its own options out of the command line first.
    std::unique_ptr<Backend> backend = CreateQtBackend(argc, argv);
#else
    auto backend = std::make_unique<headless::HeadlessBackend>();
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    AfxSetBackend(backend.get());
    int status = AfxWinMain(args);
    AfxSetBackend(nullptr);
    return status;
}
