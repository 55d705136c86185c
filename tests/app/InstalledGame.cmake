# Installs the build into a fresh prefix and plays the installed game from another folder: it must
# find its content through ../share/gridblast/content alone. Run by CTest as
#   cmake -DBUILD=<build folder> -DPREFIX=<empty folder> -P InstalledGame.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}" OUTPUT_QUIET
                RESULT_VARIABLE installed)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()
foreach(file bin/gridblast share/gridblast/content/scenes/Level1.json share/applications/gridblast.desktop
             share/icons/hicolor/128x128/apps/gridblast.png)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
execute_process(COMMAND "${PREFIX}/bin/gridblast" --headless --level Level1 --frames 30 --report -
                        --data-dir "${PREFIX}/data" -q
                WORKING_DIRECTORY /
                RESULT_VARIABLE played OUTPUT_VARIABLE report ERROR_VARIABLE errors)
if(NOT played EQUAL 0 OR NOT report MATCHES "\"scene\": *\"Level1\"" OR NOT errors STREQUAL "")
  message(FATAL_ERROR "the installed game did not play Level1 (exit ${played}): ${errors}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
