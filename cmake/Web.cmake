# The browser build (emscripten): WebAssembly with tail calls (the routines hand off to each other
# with them) and native wasm exceptions (the content loader reports bad data by catching them).
# Content and fonts are packed into a preloaded data file under /content and /fonts.
add_compile_options(-mtail-call -fwasm-exceptions)
# clang's note on typeid(*component) (a deliberate dynamic type look-up); GCC has no such warning.
add_compile_options(-Wno-potentially-evaluated-expression)
# The coroutine support of this libc++ is the experimental one (see runtime/core/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call -fwasm-exceptions)
# CMake knows no whole-archive linking for emscripten; wasm-ld takes the GNU flags.
foreach(lang C CXX)
  set(CMAKE_${lang}_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
  set(CMAKE_${lang}_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
endforeach()
set(GB_CONTENT_DIR "/content")
set(GB_FONT_DIR "/fonts")

# gb_web_page(TARGET): links TARGET as TARGET.js + .wasm + .data into ${CMAKE_BINARY_DIR}/web, beside
# the page (app/web) that loads it.
function(gb_web_page target)
  set(out "${CMAKE_BINARY_DIR}/web")
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${out}")
  set(fonts /usr/share/fonts/truetype/dejavu)
  # SDL's own emscripten audio and main-loop code call these JS library functions; a self-built SDL
  # must ask for them. Read from a file: a '$' does not survive make and the shell.
  set(funcs "${CMAKE_BINARY_DIR}/web-library-funcs.json")
  file(WRITE "${funcs}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  # The program finds its content as a desktop build does, through a content.path file where it
  # runs (the page's file system starts in /).
  set(pointer "${CMAKE_BINARY_DIR}/web-content.path")
  file(WRITE "${pointer}" "${GB_CONTENT_DIR}\n")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
    -sEXIT_RUNTIME=1  # a run that ends (a bad option, --frames) tells the page its exit code
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${funcs}"
    -lidbfs.js "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/runtime/storage/BrowserSaves.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@${GB_CONTENT_DIR}"
    "SHELL:--preload-file ${pointer}@/content.path"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/runtime/storage/BrowserSaves.js")
  file(GLOB page CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/app/web/*")
  foreach(file ${page})
    get_filename_component(name "${file}" NAME)
    configure_file("${file}" "${out}/${name}" COPYONLY)
  endforeach()
endfunction()
