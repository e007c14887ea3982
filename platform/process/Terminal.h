#pragma once

#include <cstdio>

namespace process {

// Whether stream shows on a terminal or a console, where a progress bar
// makes sense.
bool IsTerminal(std::FILE* stream);

} // namespace process
