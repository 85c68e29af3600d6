# Helpers shared by every folder's CMakeLists.txt.

set(VM_WARNINGS -Wall -Wextra -Werror)
# GCC 12's optimiser reports -Wrestrict inside the standard library's own string code (operator+ and
# insert inlined at -O2/-O3); the warning is false there and fixed in GCC 13, so only GCC 12 skips it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND VM_WARNINGS -Wno-restrict)
endif()
if(VM_SANITIZE)
  set(VM_SANITIZE_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${VM_SANITIZE_FLAGS})
  add_link_options(${VM_SANITIZE_FLAGS})
endif()

# Warnings as errors for the project's own code only.
function(vm_project_target target)
  target_compile_options(${target} PRIVATE ${VM_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# vm_library(name SOURCES a.cpp ... LIBS dep ...)
function(vm_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  vm_project_target(${name})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# The game registers save blocks, hooks and component types from files that nothing else may
# reference, so an executable linking vm_game takes all of it (vm_whole_game(OUT_VAR libs...)).
function(vm_whole_game out)
  set(libs ${ARGN})
  list(TRANSFORM libs REPLACE "^vm_game$" "$<LINK_LIBRARY:WHOLE_ARCHIVE,vm_game>")
  set(${out} ${libs} PARENT_SCOPE)
endfunction()

# vm_test(name SOURCES a_test.cpp ... LIBS dep ...): one GoogleTest binary, discovered by ctest.
function(vm_test name)
  if(NOT VM_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  vm_project_target(${name})
  vm_whole_game(libs ${ARG_LIBS})
  target_link_libraries(${name} PRIVATE ${libs} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                       PROPERTIES ENVIRONMENT "VM_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# vm_bench(name SOURCES a_bench.cpp ... LIBS dep ...)
function(vm_bench name)
  if(NOT VM_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  vm_project_target(${name})
  vm_whole_game(libs ${ARG_LIBS})
  target_link_libraries(${name} PRIVATE ${libs} benchmark::benchmark_main)
  # A one-pass smoke run keeps every benchmark building and running; timings are read by hand.
  if(VM_TESTS)
    add_test(NAME bench_smoke.${name} COMMAND ${name} --benchmark_min_time=0.001)
  endif()
endfunction()

# vm_game_folder(name SOURCES a.cpp ... [LIBS dep ...]): one game folder's sources, as an object
# library vm_game_<name> that goes into vm_game. A folder's tests may link vm_game_<name> alone while
# it calls no other game folder, or vm_game once it does.
function(vm_game_folder name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(vm_game_${name} OBJECT ${ARG_SOURCES})
  vm_project_target(vm_game_${name})
  if(ARG_LIBS)
    target_link_libraries(vm_game_${name} PUBLIC ${ARG_LIBS})
  else()
    target_link_libraries(vm_game_${name} PUBLIC vm_engine vm_geometry)
  endif()
  target_sources(vm_game PRIVATE $<TARGET_OBJECTS:vm_game_${name}>)
  target_link_libraries(vm_game PUBLIC vm_game_${name})
endfunction()
