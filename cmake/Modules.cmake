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
  # A name that hides another is a mistake waiting in our own code (the tests leave it out: the
  # test framework's macros shadow their own parameters).
  target_compile_options(${name} PRIVATE -Wshadow)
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
endfunction()

# The folders that hold an executable defined in `dir` and below, appended to `out`.
function(gb_program_folders dir out)
  set(folders ${${out}})
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(binary_dir DIRECTORY "${dir}" PROPERTY BINARY_DIR)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      get_target_property(folder ${target} RUNTIME_OUTPUT_DIRECTORY)
      if(NOT folder)
        set(folder "${binary_dir}")
      endif()
      list(APPEND folders "${folder}")
    endif()
  endforeach()
  get_property(children DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(child ${children})
    gb_program_folders("${child}" folders)
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Writes content.path, naming `content_dir`, beside every executable defined in `dir` and below.
function(gb_point_programs_at_content dir content_dir)
  set(folders "")
  gb_program_folders("${dir}" folders)
  list(REMOVE_DUPLICATES folders)
  foreach(folder ${folders})
    file(GENERATE OUTPUT "${folder}/content.path" CONTENT "${content_dir}\n")
  endforeach()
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
    # A test source that is missing is a broken build, not a test to leave out.
    if(NOT EXISTS "${src}")
      message(FATAL_ERROR "test ${name}: its source ${src} does not exist")
    endif()
  endforeach()
  add_executable(${name} ${T_SOURCES})
  gb_link_whole(${name} ${T_LIBS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  # No display and no sound card: SDL's offscreen video and dummy audio drivers. The variables go
  # through `env` because gtest_discover_tests loses the list separator of an ENVIRONMENT property.
  set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy)
  # The value of a parameterised test is left out of its CTest name: the test names say what each case is.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES)
endfunction()
