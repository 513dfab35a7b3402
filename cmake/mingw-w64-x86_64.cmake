# Windows (x86-64) programs from Debian's mingw-w64. The posix thread model, because
# std::thread and std::mutex need it; linked static, so that a program runs without the
# toolchain's DLLs. Nothing of the host is looked for: libraries, headers and CMake
# packages come from the target's folder only, and pkg-config sees no host library.
# Programs of the build (tests) run under wine through cmake/wine-run.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TRIMBELO_TARGET_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TRIMBELO_TARGET_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TRIMBELO_TARGET_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TRIMBELO_TARGET_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TRIMBELO_TARGET_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} ${CMAKE_FIND_ROOT_PATH}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run)
