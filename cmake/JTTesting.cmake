# jt_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One Qt Test program, run by ctest offscreen with its own settings folder
# (the support library's JT_TEST_MAIN isolates the settings).
function(jt_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE jttestsupport ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    TIMEOUT 300)
endfunction()

# jt_add_benchmark(<name> SOURCES <files...> LIBS <targets...>)
# A Google Benchmark program; never registered with ctest.
function(jt_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_LIBS})
endfunction()
