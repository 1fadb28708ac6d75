# The web build (emscripten): the same targets as the desktop build, with the libraries scripts/web-deps
# built for wasm standing in for the system's packages. Configured by scripts/web, which passes GF_WEB_DEPS.
if(NOT GF_WEB_DEPS OR NOT EXISTS ${GF_WEB_DEPS})
  message(FATAL_ERROR "GF_WEB needs -DGF_WEB_DEPS=<cache>/deps.cmake from scripts/web-deps")
endif()
include(${GF_WEB_DEPS})
# The UI font atlas can be made at build time and shipped in germfall.data (cmake/WebSite.cmake): the page
# then reads it instead of rasterising the fonts at start. Off by default: it adds 0.26 MB of gzip to the
# download for no start-up gain measured on two cores (docs/PERFORMANCE.md).
option(GF_WEB_PREBUILT_ATLAS "ship the UI font atlas made at build time in the web build" OFF)
# Where the page's file system holds it.
set(GF_WEB_FONT_ATLAS /usr/share/germfall/ui-fonts.atlas)

function(gf_web_lib name incdir lib)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${incdir})
  if(lib)
    target_link_libraries(${name} INTERFACE ${lib})
  endif()
endfunction()

gf_web_lib(PkgConfig::SDL2 ${GF_WEB_LIBSDL2}/include/SDL2 ${GF_WEB_LIBSDL2}/lib/libSDL2.a)
gf_web_lib(PkgConfig::BULLET ${GF_WEB_BULLET}/include/bullet ${GF_WEB_BULLET}/lib/libBullet.a)
gf_web_lib(PkgConfig::SQLITE3 ${GF_WEB_SQLITE3}/include ${GF_WEB_SQLITE3}/lib/libsqlite3.a)
gf_web_lib(PkgConfig::IMGUI ${GF_WEB_IMGUI}/include/imgui ${GF_WEB_IMGUI}/lib/libimgui.a)
gf_web_lib(fmt::fmt ${GF_WEB_FMTLIB}/include ${GF_WEB_FMTLIB}/lib/libfmt.a)
# Header-only, the same files as the desktop build's, copied so /usr/include stays off the include path.
set(GF_WEB_HEADERS ${CMAKE_BINARY_DIR}/web-include)
file(COPY /usr/include/CLI /usr/include/glm DESTINATION ${GF_WEB_HEADERS})
file(COPY /usr/include/stb/stb_image_write.h DESTINATION ${GF_WEB_HEADERS}/stb)
gf_web_lib(CLI11::CLI11 ${GF_WEB_HEADERS} "")
include_directories(SYSTEM ${GF_WEB_HEADERS})
set(CLI11_FOUND TRUE)
# emscripten's own OpenAL over Web Audio; WebGL 2 through the GLES 3 headers, no loader.
add_library(PkgConfig::OPENAL INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::OPENAL INTERFACE openal)
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# libc++ 13 knows coroutines only as std::experimental, and clang 14 says so at every co_await.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# -O2 for code and link (wasm-opt runs at link time); -O3 grows the download for little speed. Link-time
# optimisation with Bullet's bitcode (scripts/web-deps) inlines across the game, Bullet and its three
# libraries: about 5 % off the headless pilot in the page, at the same download, for 20 s more link.
set(GF_WEB_OPT "-O2 -flto" CACHE STRING "code generation flags of the web build, for compiling and linking")
set(CMAKE_C_FLAGS_RELEASE "${GF_WEB_OPT} -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_CXX_FLAGS_RELEASE "${GF_WEB_OPT} -DNDEBUG" CACHE STRING "" FORCE)
separate_arguments(GF_WEB_OPT_LIST UNIX_COMMAND "${GF_WEB_OPT}")
add_link_options(${GF_WEB_OPT_LIST})
# The same wasm features as the libraries (scripts/web-deps); at link too, where LTO compiles the bitcode.
add_compile_options(${GF_WEB_FEATURES})
add_link_options(${GF_WEB_FEATURES})

# emscripten's JS optimiser needs Debian's acorn, which a node that is not Debian's does not look for.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
