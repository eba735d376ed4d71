# Fails when a file of the platform layer includes a header of ours from outside it: the
# platform is the floor every other layer stands on, so it may include only itself.
#   cmake -DFOLDER=<src/util/platform> -P includes_nothing_above.cmake
file(GLOB files "${FOLDER}/*.h" "${FOLDER}/*.cpp")
if(NOT files)
  message(FATAL_ERROR "no platform files in ${FOLDER}")
endif()
set(upward "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "\"util/platform/[^\"/]+\"")
      string(APPEND upward "\n  ${file}: ${line}")
    endif()
  endforeach()
endforeach()
if(upward)
  message(FATAL_ERROR "the platform layer includes headers from above it:${upward}")
endif()
