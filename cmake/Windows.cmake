# The Windows build: what Linux takes from Debian's -dev packages is either
# built here from Debian's sources (GoogleTest) or left out (Qt, FFmpeg,
# giflib, libpng, Google Benchmark, help2man); PNG files go through the
# system's own codecs.

# The program's resources are compiled by windres.
enable_language(RC)

# GoogleTest from Debian's googletest sources, built for the target; it
# names its targets GTest::gtest and GTest::gtest_main itself.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# Tests run under Wine in a prefix of the build's own, made once by
# `make test-windows` before CTest starts.
if(CMAKE_CROSSCOMPILING)
  find_program(TAVELO_WINE wine REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all ${TAVELO_WINE})
endif()

# nlohmann-json is header-only: Debian's header (from nlohmann-json3-dev,
# which scripts/install-deps installs) is reached through a folder of the
# build's own that holds it alone, so that no other Linux header comes
# within the cross-compiler's reach.
set(TAVELO_JSON_HEADERS /usr/include/nlohmann)
if(NOT EXISTS ${TAVELO_JSON_HEADERS}/json.hpp)
  message(FATAL_ERROR "${TAVELO_JSON_HEADERS}/json.hpp is missing: run scripts/install-deps")
endif()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/nlohmann-json)
file(CREATE_LINK ${TAVELO_JSON_HEADERS} ${CMAKE_BINARY_DIR}/nlohmann-json/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/nlohmann-json)
