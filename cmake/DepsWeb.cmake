# The libraries of the web build: scripts/web-deps builds them for WebAssembly from Debian's source
# packages into GB_WEB_DEPS (include/, lib/). They are declared here under the same target names
# the desktop build gets from find_package and pkg-config, so the modules link the same way.
set(GB_WEB_DEPS "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH "Prefix of the libraries built by scripts/web-deps")
if(NOT EXISTS "${GB_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "${GB_WEB_DEPS}: the web build's libraries are missing; scripts/web-build builds them")
endif()
set(THREADS_PREFER_PTHREAD_FLAG OFF)
find_package(Threads REQUIRED)

# gb_web_library(TARGET [LIBS lib...] [INCLUDES dir...] [DEFINES def...] [DEPS target...])
function(gb_web_library target)
  cmake_parse_arguments(W "" "" "LIBS;INCLUDES;DEFINES;DEPS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(includes "${GB_WEB_DEPS}/include")
  foreach(dir ${W_INCLUDES})
    list(APPEND includes "${GB_WEB_DEPS}/include/${dir}")
  endforeach()
  set(libs "")
  foreach(lib ${W_LIBS})
    list(APPEND libs "${GB_WEB_DEPS}/lib/lib${lib}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                             INTERFACE_LINK_LIBRARIES "${libs};${W_DEPS}"
                                             INTERFACE_COMPILE_DEFINITIONS "${W_DEFINES}")
endfunction()

gb_web_library(glm::glm DEFINES GLM_FORCE_SILENT_WARNINGS)
gb_web_library(nlohmann_json::nlohmann_json)
gb_web_library(CLI11::CLI11)
gb_web_library(fmt::fmt LIBS fmt)
gb_web_library(spdlog::spdlog LIBS spdlog DEFINES SPDLOG_COMPILED_LIB SPDLOG_FMT_EXTERNAL DEPS fmt::fmt)
gb_web_library(SQLite::SQLite3 LIBS sqlite3)
gb_web_library(SDL2::SDL2 LIBS SDL2)
gb_web_library(PkgConfig::VORBISFILE LIBS vorbisfile vorbis ogg)
gb_web_library(PkgConfig::SDL2_MIXER LIBS SDL2_mixer INCLUDES SDL2 DEPS PkgConfig::VORBISFILE SDL2::SDL2)
gb_web_library(PkgConfig::BULLET LIBS BulletCollision LinearMath INCLUDES bullet)
gb_web_library(PkgConfig::IMGUI LIBS imgui INCLUDES imgui DEFINES IMGUI_IMPL_OPENGL_ES3)
# WebGL comes with emscripten's own headers and library: no loader, nothing to link.
add_library(gb_gl INTERFACE)

# stb's implementations, which Debian's libstb carries on the desktop, compiled from its headers.
set(stb_impl "${CMAKE_BINARY_DIR}/stb_impl.c")
file(WRITE "${stb_impl}" "#define STB_IMAGE_IMPLEMENTATION\n#include <stb/stb_image.h>\n"
                         "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_image_write.h>\n"
                         "#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb/stb_truetype.h>\n")
add_library(stb STATIC "${stb_impl}")
target_include_directories(stb PUBLIC "${GB_WEB_DEPS}/include")
target_compile_options(stb PRIVATE -w)
