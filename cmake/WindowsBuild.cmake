# The Windows build, cross-compiled with cmake/mingw-w64-x86_64.cmake against the static
# libraries of scripts/build-windows-deps. Everything is linked statically, the C and C++
# runtimes too, so the two executables run on a bare Windows without any DLL beside them.
find_package(SDL2 REQUIRED CONFIG)
find_package(Vorbis REQUIRED CONFIG)
set(ZF_SDL2 SDL2::SDL2-static)
set(ZF_VORBISFILE Vorbis::vorbisfile)
add_link_options(-static)
# The zip holds the executables at its top.
set(CMAKE_INSTALL_BINDIR . CACHE PATH "Executables")

# The asset and icon generators run on the build machine: they come from a build of this
# tree for it (scripts/build-windows makes one).
set(ZF_HOST_BUILD "" CACHE PATH "A build tree for the build machine holding assetgen and icongen")
if(NOT EXISTS ${ZF_HOST_BUILD}/tools/assetgen/assetgen)
    message(FATAL_ERROR "ZF_HOST_BUILD must name a build tree with tools/assetgen/assetgen")
endif()
foreach(tool assetgen icongen)
    add_executable(${tool} IMPORTED)
    set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION
                                             ${ZF_HOST_BUILD}/tools/${tool}/${tool})
endforeach()
