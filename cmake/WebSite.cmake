# The browser build of the game: germfall.js, germfall.wasm and germfall.data (the UI fonts, cut down to the
# glyphs the atlas loads, at the paths the desktop build reads them from). scripts/web puts them into the site.
set(GF_FONT_DIR /usr/share/fonts/truetype/dejavu)
set(GF_WEB_FONTS ${CMAKE_BINARY_DIR}/fonts/DejaVuSans.ttf ${CMAKE_BINARY_DIR}/fonts/DejaVuSans-Bold.ttf)
set(GF_OVERLAY_SRC ${CMAKE_SOURCE_DIR}/src/platform/backend/FontAtlas.cpp)
add_custom_command(OUTPUT ${GF_WEB_FONTS}
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/web/subset-fonts.py ${GF_OVERLAY_SRC} ${CMAKE_BINARY_DIR}/fonts
          ${GF_FONT_DIR}/DejaVuSans.ttf ${GF_FONT_DIR}/DejaVuSans-Bold.ttf
  DEPENDS ${CMAKE_SOURCE_DIR}/web/subset-fonts.py ${GF_OVERLAY_SRC}
  COMMENT "Cutting the UI fonts down to the drawn glyphs")
add_custom_target(gf_web_fonts DEPENDS ${GF_WEB_FONTS})
add_dependencies(germfall gf_web_fonts)

if(GF_WEB_PREBUILT_ATLAS)
  # The UI font atlas, built here by the game's own code for wasm (run by node) from the machine's DejaVu fonts,
  # as the page would build it at start: the page only reads it back. The check reads it back in wasm too.
  set(GF_WEB_FONT_ATLAS_FILE ${CMAKE_BINARY_DIR}/fonts/ui-fonts.atlas)
  add_custom_command(OUTPUT ${GF_WEB_FONT_ATLAS_FILE}
    COMMAND node --no-experimental-fetch $<TARGET_FILE:make_font_atlas> ${GF_WEB_FONT_ATLAS_FILE}
    COMMAND node --no-experimental-fetch $<TARGET_FILE:make_font_atlas> --check ${GF_WEB_FONT_ATLAS_FILE}
    DEPENDS make_font_atlas ${GF_FONT_DIR}/DejaVuSans.ttf ${GF_FONT_DIR}/DejaVuSans-Bold.ttf
    COMMENT "Building the UI font atlas")
  add_custom_target(gf_web_font_atlas DEPENDS ${GF_WEB_FONT_ATLAS_FILE})
  add_dependencies(germfall gf_web_font_atlas)
  target_link_options(germfall PRIVATE "SHELL:--preload-file ${GF_WEB_FONT_ATLAS_FILE}@${GF_WEB_FONT_ATLAS}")
  set_property(TARGET germfall APPEND PROPERTY LINK_DEPENDS ${GF_WEB_FONT_ATLAS_FILE})
endif()

# CLI11 reports bad options by throwing: that one file catches, the rest stays free of unwinding tables.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/app/Options.cpp PROPERTIES COMPILE_OPTIONS -fexceptions)

target_link_options(germfall PRIVATE
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  # The game uses no WebGL extension: asking the browser for each one it has costs the start a round trip
  # to the GPU process apiece.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  -sFORCE_FILESYSTEM=1 -lidbfs.js -lopenal
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,UTF8ToString,ccall
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/DejaVuSans.ttf@${GF_FONT_DIR}/DejaVuSans.ttf"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/DejaVuSans-Bold.ttf@${GF_FONT_DIR}/DejaVuSans-Bold.ttf"
)
set_property(TARGET germfall APPEND PROPERTY LINK_DEPENDS ${GF_WEB_FONTS} ${CMAKE_SOURCE_DIR}/web/pre.js)
set_target_properties(germfall PROPERTIES SUFFIX .js)
# Function names in the wasm for a browser profile (bench/web/profile.mjs); off for the shipped site.
option(GF_WEB_PROFILING "keep function names in germfall.wasm" OFF)
if(GF_WEB_PROFILING)
  target_link_options(germfall PRIVATE --profiling-funcs)
endif()
