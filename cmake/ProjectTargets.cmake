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

# libFuzzer targets (clang only): every library gets the fuzzer's coverage instrumentation and the
# sanitizers, so a target links the ordinary libraries; scripts/fuzz.sh builds and runs the targets.
option(VM_FUZZ "build the libFuzzer targets (clang only)" OFF)
set(VM_FUZZ_ACTIVE OFF)
if(VM_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES Clang)
  set(VM_FUZZ_ACTIVE ON)
  set(VM_FUZZ_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(-fsanitize=fuzzer-no-link ${VM_FUZZ_SANITIZE_FLAGS})
  add_link_options(${VM_FUZZ_SANITIZE_FLAGS})
endif()

# Rewritten by every configure: vm_fuzz_target appends one line per target.
file(WRITE ${CMAKE_BINARY_DIR}/fuzz_targets.txt "")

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

# Every test runs under a timeout of a few times its usual time, so a hang fails that test at once,
# by name. The sanitizer build runs several times slower, so its limits scale up.
if(VM_SANITIZE)
  set(vm_timeout_scale_default 5)
else()
  set(vm_timeout_scale_default 1)
endif()
set(VM_TEST_TIMEOUT_SCALE ${vm_timeout_scale_default} CACHE STRING "factor on every test's timeout")
set(VM_TEST_TIMEOUT 60 CACHE STRING "a test's timeout unless it names its own [Units: s], before the factor")

# vm_timeout(out seconds): seconds scaled by VM_TEST_TIMEOUT_SCALE.
function(vm_timeout out seconds)
  math(EXPR scaled "${seconds} * ${VM_TEST_TIMEOUT_SCALE}")
  set(${out} ${scaled} PARENT_SCOPE)
endfunction()

# vm_test_timeouts(): the tests added in the calling folder that name no timeout take the default.
# Folders that call add_test themselves call it last.
function(vm_test_timeouts)
  vm_timeout(limit ${VM_TEST_TIMEOUT})
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} TIMEOUT current)
    if(NOT current)
      set_tests_properties(${test} PROPERTIES TIMEOUT ${limit})
    endif()
  endforeach()
endfunction()

# vm_test(name SOURCES a_test.cpp ... LIBS dep ... [LONG regex seconds ...]): one GoogleTest
# binary, discovered by ctest. Each case takes the default timeout; the cases whose name matches a
# LONG regex take that pair's seconds instead.
function(vm_test name)
  if(NOT VM_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LONG" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  vm_project_target(${name})
  vm_whole_game(libs ${ARG_LIBS})
  target_link_libraries(${name} PRIVATE ${libs} GTest::gmock GTest::gtest_main)
  vm_timeout(limit ${VM_TEST_TIMEOUT})
  # The discovery flattens property values, so each property takes a single value: a list value
  # would eat the properties after it.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                       PROPERTIES TIMEOUT ${limit} ENVIRONMENT "VM_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
                                  ENVIRONMENT_MODIFICATION "LP_NUM_THREADS=set:2")
  # The cases are known only when ctest discovers them, so the long ones are raised by a file that
  # ctest reads after the discovered list (${name}_TESTS).
  if(ARG_LONG)
    set(script "")
    while(ARG_LONG)
      list(POP_FRONT ARG_LONG regex seconds)
      vm_timeout(long ${seconds})
      string(APPEND script "foreach(test IN LISTS ${name}_TESTS)\n"
                           "  if(test MATCHES [==[${regex}]==])\n"
                           "    set_tests_properties(\"\${test}\" PROPERTIES TIMEOUT ${long})\n"
                           "  endif()\n"
                           "endforeach()\n")
    endwhile()
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}_timeouts.cmake "${script}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}_timeouts.cmake)
  endif()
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
    vm_timeout(limit ${VM_TEST_TIMEOUT})
    set_tests_properties(bench_smoke.${name} PROPERTIES TIMEOUT ${limit})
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

# vm_fuzz_target(name SOURCES a_fuzz.cpp ... LIBS dep ... CORPUS folder): a libFuzzer entry
# (LLVMFuzzerTestOneInput) built as the fuzz target `name` when fuzzing is on, and, with the tests,
# as `name`_corpus, which feeds it every file of the committed CORPUS folder (the ctest
# fuzz_corpus.`name`), so any compiler checks that the seeds still go through.
function(vm_fuzz_target name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(VM_FUZZ_ACTIVE)
    add_executable(${name} ${ARG_SOURCES})
    vm_project_target(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  endif()
  if(VM_TESTS)
    add_executable(${name}_corpus ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/engine/fuzz/FuzzCorpusMain.cpp)
    vm_project_target(${name}_corpus)
    target_link_libraries(${name}_corpus PRIVATE ${ARG_LIBS})
    add_test(NAME fuzz_corpus.${name} COMMAND ${name}_corpus ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_CORPUS}
             WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    vm_timeout(limit ${VM_TEST_TIMEOUT})
    set_tests_properties(fuzz_corpus.${name} PROPERTIES ENVIRONMENT "VM_SOURCE_DIR=${PROJECT_SOURCE_DIR}" TIMEOUT ${limit})
  endif()
  # scripts/fuzz.sh reads the targets and their seed folders from this list.
  file(APPEND ${CMAKE_BINARY_DIR}/fuzz_targets.txt "${name} ${CMAKE_CURRENT_BINARY_DIR}/${name} ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_CORPUS}\n")
endfunction()
