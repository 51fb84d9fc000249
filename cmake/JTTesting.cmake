# The limits of every test, which only a test that hangs reaches: the
# slowest program (the deep trees under the sanitizers) costs some four
# minutes of processor time, and a machine loaded seven times over its cores
# gives it an eighth of one. ctest ends a program after JT_TEST_HANG_SECONDS;
# Qt Test ends one test function (one row of a table) five minutes earlier,
# so that its message names what hung.
set(JT_TEST_HANG_SECONDS 3600)
math(EXPR JT_TEST_FUNCTION_HANG_MILLISECONDS "(${JT_TEST_HANG_SECONDS} - 300) * 1000")

# jt_set_test_limits(<test> [ENVIRONMENT <VAR=value...>])
# Runs the test offscreen, with the limits above and the extra environment.
function(jt_set_test_limits test)
  cmake_parse_arguments(ARG "" "" "ENVIRONMENT" ${ARGN})
  set(environment QT_QPA_PLATFORM=offscreen QTEST_FUNCTION_TIMEOUT=${JT_TEST_FUNCTION_HANG_MILLISECONDS}
                  ${ARG_ENVIRONMENT})
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT ${JT_TEST_HANG_SECONDS})
endfunction()

# jt_start_early(<test> <seconds>)
# A test that runs for minutes starts before the short ones: a clean build
# has no timings of an earlier run, and ctest would otherwise start it last
# and end the whole run waiting for it alone. The seconds are its time on an
# idle machine, which only orders the start.
function(jt_start_early test seconds)
  set_tests_properties(${test} PROPERTIES COST ${seconds})
endfunction()

# jt_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One Qt Test program, run by ctest offscreen with its own settings folder
# (the support library's JT_TEST_MAIN isolates the settings).
function(jt_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE jttestsupport ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  jt_set_test_limits(${name})
endfunction()

# jt_add_benchmark(<name> SOURCES <files...> LIBS <targets...>)
# A Google Benchmark program; never registered with ctest.
function(jt_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
endfunction()

# jt_add_tests_in_folder(LIBS <targets...>)
# Every tst_<name>.cpp in the calling folder becomes the test program
# tst_<name>, linked with the given libraries.
function(jt_add_tests_in_folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(source ${tests})
    get_filename_component(name ${source} NAME_WE)
    jt_add_test(${name} SOURCES ${source} LIBS ${ARG_LIBS})
  endforeach()
endfunction()

# Sanitized copies. A few robustness tests run on copies of the code they
# test compiled with AddressSanitizer and UndefinedBehaviorSanitizer; each
# copy is a static library linked only into those tests, so the rest of the
# project keeps its normal build.
set(JT_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)

# jt_add_sanitized_library(<name> SOURCES <files...> LIBS <targets...>)
function(jt_add_sanitized_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${JT_SANITIZE_FLAGS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# jt_add_sanitized_test(<name> SOURCES <files...> LIBS <targets...>)
# A Qt Test program built with the sanitizers; any finding ends it with an
# error. Nothing is suppressed: JTTest::startApplication builds the
# QApplication with leak checks paused, so Qt's start-up memory is never
# reported and every leak of ours is.
function(jt_add_sanitized_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${JT_SANITIZE_FLAGS})
  target_link_options(${name} PRIVATE -fsanitize=address,undefined)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} jttestsupport)
  add_test(NAME ${name} COMMAND ${name})
  jt_set_test_limits(${name} ENVIRONMENT
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)
endfunction()
