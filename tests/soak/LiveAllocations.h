#pragma once

#include <cstdint>

// The number of blocks that the program's global operator new has handed
// out and operator delete has not yet taken back. The test binary that links
// LiveAllocations.cpp replaces the global operators to keep this count.
std::int64_t LiveAllocations();
