/*
 * Chooses the render mode from environment variables, the first exact match winning.
 */
#include "render/RenderMode.h"

#include <cstdlib>
#include <string_view>

namespace render {

namespace {

// Set, and to what: "1" or "0".
bool IsSet(const char* name, std::string_view value)
{
    const char* set = std::getenv(name);
    return set && value == set;
}

}

RenderMode RenderModeFromEnvironment()
{
    if (IsSet("TAVELO_PLAIN", "1"))
        return RenderMode::Plain;
    if (IsSet("TAVELO_CHECK_FRAMES", "1"))
        return RenderMode::Checked;
    if (IsSet("TAVELO_CHECK_FRAMES", "0"))
        return RenderMode::Fast;
    // An unset or otherwise set variable, such as "yes", leaves the choice to the build's default.
    return TAVELO_CHECK_FRAMES ? RenderMode::Checked : RenderMode::Fast;
}

}
