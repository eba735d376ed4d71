# Fails when core code includes window code: a header of a ui/ folder or a Qt header. The
# core libraries link into the batch modes and tools, which run without a display, so a
# window header there would compile today and fail to link (or start) tomorrow.
#   cmake -DFOLDER=<src> -P core_includes_no_windows.cmake
file(GLOB_RECURSE files "${FOLDER}/*.h" "${FOLDER}/*.cpp")
if(NOT files)
  message(FATAL_ERROR "no source files in ${FOLDER}")
endif()
set(found "")
foreach(file IN LISTS files)
  if(file MATCHES "/ui/")
    continue()
  endif()
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS includes)
    if(line MATCHES "[\"<][^\">]*ui/[^\">]*[\">]" OR line MATCHES "<Q[A-Za-z]*>"
       OR line MATCHES "<Qt[A-Za-z]*/")
      string(APPEND found "\n  ${file}: ${line}")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "core code includes window code:${found}")
endif()
