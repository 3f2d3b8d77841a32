# Helpers that give every folder of the project the same shape of target.

set(QV_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)

# Outside headers parsed once per build (cmake/pch); QV_PCH=OFF checks that every file
# includes what it uses.
option(QV_PCH "Precompile the common outside headers" ON)

function(qv_warnings target)
  target_compile_options(${target} PRIVATE ${QV_WARNINGS})
  if(QV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# qv_precompiled_headers(): the two precompiled headers every target reuses, built once each by
# a target of its own: cmake/pch/common.h for the libraries, cmake/pch/test.h for the test
# programs. Call it after the compile options of the build are set: a precompiled header is
# only accepted with the options it was built with (language, sanitizers, position-independent
# code, warnings as errors), so the builders and their users share them.
function(qv_precompiled_headers)
  _qv_pch_builder(qv_pch_library common.h)
  _qv_pch_builder(qv_pch_test test.h)
  if(TARGET qv_pch_test)
    target_link_libraries(qv_pch_test PRIVATE GTest::gtest GTest::gmock)
  endif()
endfunction()

function(_qv_pch_builder name header)
  if(NOT QV_PCH)
    return()
  endif()
  add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/builder.cpp)
  target_link_libraries(${name} PRIVATE Qt6::Gui Boost::json)
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  qv_warnings(${name})
  target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${header})
endfunction()

# qv_fuzz_instrument(<libraries...>): compiles the libraries with libFuzzer's coverage
# instrumentation, so that a fuzz target is guided by what happens inside them and not only
# inside its harness. The instrumentation is recorded in a precompiled header like a
# sanitizer: these libraries share one of their own, built with it.
function(qv_fuzz_instrument)
  if(QV_PCH AND NOT TARGET qv_pch_fuzzed)
    _qv_pch_builder(qv_pch_fuzzed common.h)
    target_compile_options(qv_pch_fuzzed PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  foreach(library ${ARGN})
    target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link)
    if(QV_PCH)
      set_target_properties(${library} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM qv_pch_fuzzed)
    endif()
  endforeach()
endfunction()

# qv_precompile(<target> library|test|own): reuse a shared precompiled header, or build one of
# the target's own from cmake/pch/common.h.
function(qv_precompile target kind)
  if(NOT QV_PCH)
    return()
  elseif(kind STREQUAL "own")
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/common.h)
  else()
    target_precompile_headers(${target} REUSE_FROM qv_pch_${kind})
  endif()
endfunction()

# qv_library(<name> [WITHOUT_QT] DEPS <targets...>): a static library of every .cpp in the
# calling folder. Headers are included by their path from the project root. A library that
# does not link Qt says WITHOUT_QT: every object compiled with Qt's headers refers to Qt's
# version tag, so it precompiles the outside headers it sees on its own. No target runs moc:
# the project declares no QObject classes; one that does sets AUTOMOC on its own target.
function(qv_library name)
  cmake_parse_arguments(ARG "WITHOUT_QT" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources} ${headers})
  # Position-independent like everything that links Qt, so that all share one precompiled header.
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  qv_warnings(${name})
  if(ARG_WITHOUT_QT)
    qv_precompile(${name} own)
  else()
    qv_precompile(${name} library)
  endif()
endfunction()

# qv_test(<name> DEPS <targets...> [PROPERTIES <name> <value>...]): one GoogleTest program of
# every .cpp below the calling folder, with the shared test main (qv_test_main), registered with
# CTest test by test; the properties are set on every one of its tests. Each top-level area of
# tests/ is one program: one link and one test listing instead of one per folder. A subfolder
# with a CMakeLists.txt of its own is left to it (added here): only for tests that need
# properties of their own, such as a fixture that orders them.
function(qv_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;PROPERTIES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  set(own_dirs "")
  foreach(list_file ${own_lists})
    get_filename_component(own_dir ${list_file} DIRECTORY)
    list(APPEND own_dirs ${own_dir})
  endforeach()
  foreach(own_dir ${own_dirs})
    foreach(source ${sources})
      string(FIND "${source}" "${own_dir}/" at)
      if(at EQUAL 0)
        list(REMOVE_ITEM sources ${source})
      endif()
    endforeach()
    # A folder inside another with a list of its own is that one's to add.
    set(nested FALSE)
    foreach(outer ${own_dirs})
      string(FIND "${own_dir}" "${outer}/" at)
      if(at EQUAL 0)
        set(nested TRUE)
      endif()
    endforeach()
    if(NOT nested)
      add_subdirectory(${own_dir})
    endif()
  endforeach()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} qv_test_main GTest::gtest GTest::gmock)
  qv_warnings(${name})
  qv_precompile(${name} test)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QV_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output" ${ARG_PROPERTIES})
endfunction()

# qv_bench(<name> <source> [WITHOUT_QT] DEPS <targets...>): one Google Benchmark program; one
# that does not link Qt precompiles the outside headers it sees on its own, as such a library
# does.
function(qv_bench name source)
  cmake_parse_arguments(ARG "WITHOUT_QT" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  qv_warnings(${name})
  if(ARG_WITHOUT_QT)
    qv_precompile(${name} own)
  else()
    qv_precompile(${name} library)
  endif()
  # CI runs every benchmark once, briefly, and checks that each ran and reported (never its
  # times): scripts/bench-once. `ctest -LE bench` leaves them out. A benchmark of fixed work
  # (a million requests) does less when QV_BENCH_BRIEF is set.
  add_test(NAME ${name}
           COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/bench-once
                   $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES LABELS bench TIMEOUT 600
                                          ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QV_BENCH_BRIEF=1")
endfunction()
