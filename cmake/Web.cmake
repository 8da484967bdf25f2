# The web build: the same targets as the desktop, compiled by Emscripten against the wasm
# libraries that scripts/web-libs builds from Debian's sources (CMAKE_PREFIX_PATH names them).
# Included by CMakeLists.txt after the libraries are found; the game's target gets its page
# through spinner_web_page().

# The static builds of the SDL add-ons export only their -static targets.
foreach(lib IN ITEMS SDL2_ttf SDL2_mixer SDL2_image)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()
find_package(Freetype REQUIRED)   # SDL2_ttf's static library leaves FreeType to its user
set_property(TARGET SDL2_ttf::SDL2_ttf-static APPEND PROPERTY INTERFACE_LINK_LIBRARIES Freetype::Freetype)

# Emscripten aborts on a throw unless exceptions are compiled in; its libc++ keeps coroutines
# under <experimental/coroutine>, which web/include/coroutine names in std.
add_compile_options(-fexceptions)
# emcc's JavaScript optimiser needs acorn, which Debian keeps in /usr/share/nodejs, a folder the
# machine's node may not search; every link says so, so a build by hand works as scripts/web's.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
# After our warnings: EM_ASM's $0 and its empty argument lists, and the experimental header.
list(APPEND SPINNER_WARNINGS -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension
     -Wno-gnu-zero-variadic-macro-arguments)
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/include)
add_link_options(-fexceptions)

# The fonts the page carries: the browser has none of the system's, so the DejaVu files of
# Debian's fonts-dejavu-core go into the page's data at the path the text renderer looks in.
set(SPINNER_FONT_DIR /usr/share/fonts/truetype/dejavu)
set(SPINNER_FONT_LICENCE /usr/share/doc/fonts-dejavu-core/copyright)
foreach(font IN ITEMS DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${SPINNER_FONT_DIR}/${font})
    message(FATAL_ERROR "${SPINNER_FONT_DIR}/${font} is missing: install fonts-dejavu-core (scripts/setup)")
  endif()
endforeach()

# spinner_web_page(target): links `target` as the page's script (.js, .wasm and .data) into
# ${CMAKE_BINARY_DIR}/page, beside our own index.html and the font's licence.
function(spinner_web_page target)
  set(page ${CMAKE_BINARY_DIR}/page)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${page})
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set(web_files ${CMAKE_SOURCE_DIR}/web/storage.js ${CMAKE_SOURCE_DIR}/web/sdl2-js-funcs.json)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${asset_files} ${web_files})
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web -sFETCH=0
    -sEXPORTED_RUNTIME_METHODS=[FS,ccall] -lidbfs.js
    # SDL2 2.26 calls JS helpers that the emcc port recipe would otherwise add; the @file form
    # keeps the leading $ of their names.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl2-js-funcs.json
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/storage.js"
    # SHELL: keeps each --preload-file with its file (CMake folds repeated options into one).
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${SPINNER_FONT_DIR}/DejaVuSans.ttf@${SPINNER_FONT_DIR}/DejaVuSans.ttf"
    "SHELL:--preload-file ${SPINNER_FONT_DIR}/DejaVuSans-Bold.ttf@${SPINNER_FONT_DIR}/DejaVuSans-Bold.ttf")
  add_custom_command(OUTPUT ${page}/index.html ${page}/fonts-dejavu-copyright.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${page}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${SPINNER_FONT_LICENCE} ${page}/fonts-dejavu-copyright.txt
    DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html ${SPINNER_FONT_LICENCE}
    COMMENT "Laying out the page in ${page}")
  add_custom_target(${target}_page ALL DEPENDS ${page}/index.html ${page}/fonts-dejavu-copyright.txt)
endfunction()

# spinner_web_checks(): the browser's downloader on its own, for the browser test
# (tests/web/downloads.mjs): a small program and its page in ${CMAKE_BINARY_DIR}/checks, served
# beside the game's page.
function(spinner_web_checks)
  add_executable(downloader_check ${CMAKE_SOURCE_DIR}/tests/web/downloader_check.cpp)
  spinner_warnings(downloader_check)
  target_link_libraries(downloader_check PRIVATE spinner_platform)
  set_target_properties(downloader_check PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/checks)
  target_link_options(downloader_check PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1)
  add_custom_command(TARGET downloader_check POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/tests/web/downloader-check.html
            ${CMAKE_SOURCE_DIR}/tests/web/hello.txt ${CMAKE_BINARY_DIR}/checks/)
endfunction()
