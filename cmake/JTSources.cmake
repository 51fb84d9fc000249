# jt_folder_sources(<var>): the .cpp and .h files of the calling folder
# (not of its subfolders), re-globbed at build time so new files join.
function(jt_folder_sources var)
  file(GLOB files CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
  set(${var} ${files} PARENT_SCOPE)
endfunction()
