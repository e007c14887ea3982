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
