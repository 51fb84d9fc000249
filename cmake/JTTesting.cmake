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
