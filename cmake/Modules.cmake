# gb_module(NAME [DEPS ...]): a static library from every .cpp in the current folder (recursively).
# Modules register components and asset types from static initialisers, so whoever links them takes
# them whole (see gb_link_whole).
function(gb_module name)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    # A folder with headers only still makes a library, so its dependents link it like any other.
    set(stub "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE "${stub}" "")
    set(sources "${stub}")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  # Our own modules are always linked whole, also transitively, so that every target sees each of
  # them the same way (CMake refuses a library linked both whole and plainly).
  foreach(kind DEPS PRIVATE_DEPS)
    set(wrapped_${kind} "")
    foreach(dep ${M_${kind}})
      if(dep MATCHES "^(rt_|gridblast_)")
        list(APPEND wrapped_${kind} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
      else()
        list(APPEND wrapped_${kind} "${dep}")
      endif()
    endforeach()
  endforeach()
  target_link_libraries(${name} PUBLIC ${wrapped_DEPS} PRIVATE ${wrapped_PRIVATE_DEPS})
  target_compile_definitions(${name} PUBLIC GB_CONTENT_DIR="${GB_CONTENT_DIR}")
endfunction()

# Links libraries so that their self-registering objects are kept.
function(gb_link_whole target)
  foreach(lib ${ARGN})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()

# gb_test(NAME SOURCES... LIBS ...): a GoogleTest executable registered with CTest.
function(gb_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  foreach(src ${T_SOURCES})
    if(NOT IS_ABSOLUTE "${src}")
      set(src "${CMAKE_CURRENT_SOURCE_DIR}/${src}")
    endif()
    if(NOT EXISTS "${src}")
      message(WARNING "test ${name} skipped: ${src} does not exist yet")
      return()
    endif()
  endforeach()
  add_executable(${name} ${T_SOURCES})
  gb_link_whole(${name} ${T_LIBS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  # No display and no sound card: SDL's offscreen video and dummy audio drivers. The variables go
  # through `env` because gtest_discover_tests loses the list separator of an ENVIRONMENT property.
  set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()
