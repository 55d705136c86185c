# The game's code reaches the platform only through the runtime: no file under game/ includes a
# header of the physics engine, the UI library, OpenGL, SDL or the mixer. Those headers sit in the
# system's include folders, where no link setting can hide them, so this test reads the includes.
# Run as: cmake -DSOURCE=<source tree> -P CheckLayers.cmake
set(forbidden "<(btBullet|Bullet|BulletCollision|LinearMath|bullet/|imgui|backends/imgui|GL/|GLES|SDL|emscripten)")
file(GLOB_RECURSE files "${SOURCE}/game/*.h" "${SOURCE}/game/*.cpp")
set(found "")
foreach(file ${files})
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*${forbidden}")
  foreach(line ${lines})
    file(RELATIVE_PATH shown "${SOURCE}" "${file}")
    string(STRIP "${line}" line)
    string(APPEND found "${shown}: ${line}: game code reaches this library through the runtime only\n")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "${found}")
endif()
list(LENGTH files count)
message(STATUS "game/: ${count} files, none includes a platform library")
