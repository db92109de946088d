# The Windows build, cross-compiled with cmake/mingw-w64-x86_64.cmake against the static
# libraries of scripts/build-deps windows. Everything is linked statically, the C and C++
# runtimes too, so the two executables run on a bare Windows without any DLL beside them.
find_package(SDL2 REQUIRED CONFIG)
find_package(Vorbis REQUIRED CONFIG)
set(ZF_SDL2 SDL2::SDL2-static)
set(ZF_VORBISFILE Vorbis::vorbisfile)
add_link_options(-static)
# The zip holds the executables at its top.
set(CMAKE_INSTALL_BINDIR . CACHE PATH "Executables")

include(cmake/HostTools.cmake)
