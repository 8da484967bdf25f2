# Checks that every folder of src/ includes only folders of its own layer or below:
#   platform; settings, sound, util; services; input; arena; match; pages, progression; app
# (pages and progression stand side by side and include neither each other). Run as
#   cmake -DSOURCE_DIR=<repository> -P cmake/CheckLayers.cmake
# It prints every include that reaches up and fails when there is one.
# The rank of each folder: its layer's position from the bottom.
set(index 0)
foreach(layer platform "settings sound util" services input arena match "pages progression" app)
  separate_arguments(folders UNIX_COMMAND "${layer}")
  foreach(folder IN LISTS folders)
    set(rank_${folder} ${index})
  endforeach()
  math(EXPR index "${index} + 1")
endforeach()

set(problems "")
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" from "${file}")
  if(NOT DEFINED rank_${from})
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/src/${file} includes REGEX "^#[ \t]*include[ \t]*\"[a-z]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#[ \t]*include[ \t]*\"([a-z]+)/.*" "\\1" to "${line}")
    if(NOT DEFINED rank_${to} OR to STREQUAL from)
      continue()
    endif()
    if(rank_${to} GREATER rank_${from} OR rank_${to} EQUAL rank_${from})
      string(APPEND problems "  src/${file}: ${line}\n")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "These includes reach a folder of the same or a higher layer:\n${problems}")
endif()
message(STATUS "every folder of src/ includes only the layers below it")
