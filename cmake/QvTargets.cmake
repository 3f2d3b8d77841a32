# Helpers that give every folder of the project the same shape of target.

set(QV_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)

# Outside headers parsed once per target (cmake/pch); QV_PCH=OFF checks that every file
# includes what it uses.
option(QV_PCH "Precompile the common outside headers of each target" ON)

function(qv_precompile target header)
  if(QV_PCH)
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${header})
  endif()
endfunction()

function(qv_warnings target)
  target_compile_options(${target} PRIVATE ${QV_WARNINGS})
  if(QV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# qv_library(<name> DEPS <targets...>): a static library of every .cpp in the calling
# folder. Headers are included by their path from the project root.
function(qv_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  qv_warnings(${name})
  qv_precompile(${name} common.h)
endfunction()

# qv_test(<name> DEPS <targets...> [PROPERTIES <name> <value>...]): one GoogleTest program of
# every .cpp in the calling folder, with the shared test main, registered with CTest test by
# test; the properties are set on every one of its tests.
function(qv_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;PROPERTIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} qv_test_support GTest::gtest GTest::gmock)
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  qv_warnings(${name})
  qv_precompile(${name} test.h)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QV_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output" ${ARG_PROPERTIES})
endfunction()

# qv_bench(<name> <source> DEPS <targets...>): one Google Benchmark program.
function(qv_bench name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  qv_warnings(${name})
endfunction()
