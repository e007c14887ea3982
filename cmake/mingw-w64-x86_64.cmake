# Cross-building for 64-bit Windows with Debian's mingw-w64 (the posix
# threads variant, which std::thread and std::mutex need).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TAVELO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TAVELO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAVELO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TAVELO_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TAVELO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ run-time libraries and winpthreads linked in, so that one
# .exe runs on a Windows that has none of them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Windows keeps the stack aligned to 16 bytes only, and GCC does not realign
# it for the 32- and 64-byte vectors of the AVX-512 kernels: their spills
# are assembled as unaligned moves, which cost nothing on aligned addresses.
set(CMAKE_C_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")
set(CMAKE_CXX_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")
