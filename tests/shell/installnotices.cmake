# Installs the build into a fresh folder and checks that the word lists'
# notices stand where the About box looks for them from the installed
# program, each as the source tree holds it.
#
# cmake -DBUILD=<build folder> -DPREFIX=<folder to install into>
#       -DPROGRAM=<the program, relative to the prefix>
#       -DNOTICES_FROM_PROGRAM=<the notices' folder, relative to the program's>
#       -DNOTICES=<notice,...> -DSOURCE=<the notices' folder in the sources>
#       -P installnotices.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the install failed: ${result}")
endif()
if(NOT EXISTS "${PREFIX}/${PROGRAM}")
  message(FATAL_ERROR "the program is not installed at ${PROGRAM}")
endif()
get_filename_component(program_folder "${PREFIX}/${PROGRAM}" DIRECTORY)
string(REPLACE "," ";" NOTICES "${NOTICES}")
foreach(notice ${NOTICES})
  set(installed "${program_folder}/${NOTICES_FROM_PROGRAM}/${notice}")
  if(NOT EXISTS "${installed}")
    message(FATAL_ERROR "${notice} is not installed where the About box looks: ${installed}")
  endif()
  file(SHA256 "${installed}" installed_hash)
  file(SHA256 "${SOURCE}/${notice}" source_hash)
  if(NOT installed_hash STREQUAL source_hash)
    message(FATAL_ERROR "${notice} is installed otherwise than the source holds it")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
