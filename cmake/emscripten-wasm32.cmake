# Building for the web with Debian's Emscripten. ZF_WEB_PREFIX names the tree the web
# libraries were installed into (scripts/build-deps web); the libraries are found there and
# in Emscripten's own tree, never among the build machine's.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZF_WEB_PREFIX)
list(APPEND CMAKE_FIND_ROOT_PATH ${ZF_WEB_PREFIX})
# Configure checks that run a program run it under node; node 20's fetch collides with the
# one the generated script brings.
find_program(ZF_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZF_NODE} --no-experimental-fetch)

if(ZF_WEB_PREFIX)
    set(ENV{PKG_CONFIG_LIBDIR} ${ZF_WEB_PREFIX}/lib/pkgconfig)
    set(ENV{PKG_CONFIG_PATH} "")
endif()
