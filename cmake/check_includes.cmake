# cmake -DSOURCE_DIR=src -DSTAMP=FILE -P check_includes.cmake: fails, naming the file, when a file
# under SOURCE_DIR includes another through ../ (a quoted include is looked up in the including
# file's own folder first, so such an include walks past the folders a floor may use).
file(GLOB_RECURSE sources ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
set(found "")
foreach(source ${sources})
  file(STRINGS ${source} climbing REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.\\./")
  if(climbing)
    file(RELATIVE_PATH shown ${SOURCE_DIR}/.. ${source})
    string(APPEND found "\n  ${shown}: ${climbing}")
  endif()
endforeach()
if(found)
  message(FATAL_ERROR "These files include through ../, past the folders their floor may use:${found}")
endif()
file(WRITE ${STAMP} "")
