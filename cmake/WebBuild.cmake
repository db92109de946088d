# The web build, compiled with cmake/emscripten-wasm32.cmake against the static libraries of
# scripts/build-deps web: the game as a page, its script and its WebAssembly, and the
# headless runner as a script for node.
# SDL2 is built without its CMake project, so it comes without a package file.
find_library(ZF_WEB_SDL2 SDL2 PATHS ${ZF_WEB_PREFIX}/lib NO_DEFAULT_PATH REQUIRED)
add_library(zf_web_sdl2 INTERFACE)
target_link_libraries(zf_web_sdl2 INTERFACE ${ZF_WEB_SDL2})
# Ahead of Emscripten's own SDL 1 headers, which share the names.
target_include_directories(zf_web_sdl2 BEFORE INTERFACE ${ZF_WEB_PREFIX}/include/SDL2)
find_package(Vorbis REQUIRED CONFIG)
set(ZF_SDL2 zf_web_sdl2)
set(ZF_VORBISFILE Vorbis::vorbisfile)

# Exceptions are thrown and caught (QuitRequest, a damaged file): without this a throw aborts.
add_compile_options(-fexceptions)
# The page's storage is IndexedDB; the program's end runs the page's onExit, and gives
# node its exit status.
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -lidbfs.js)

include(cmake/HostTools.cmake)
