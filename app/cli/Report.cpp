#include "app/cli/Report.h"

#include <cstdio>

namespace cli {

int Report::UsageError(std::string_view message)
{
    std::fprintf(stderr, "tavelo: %.*s\n", int(message.size()), message.data());
    return kUsageStatus;
}

int Report::StartError()
{
    std::fprintf(stderr, "tavelo: the application did not start\n");
    return kStartStatus;
}

} // namespace cli
