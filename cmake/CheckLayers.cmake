# Checks that every folder of src/ includes only folders of its own layer or below:
#   platform; settings, sound, util; services; input; arena; match; pages, progression; app
# (pages and progression stand side by side and include neither each other). Run as
#   cmake -DSOURCE_DIR=<repository> -P cmake/CheckLayers.cmake
# It prints every include that reaches up and fails when there is one; and it does the same for
# every include of an engine-private header from outside the engine (below).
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

# The engine's private headers live in an internal/ folder of their engine folder
# (src/platform/<folder>/internal/). Only the engine's sources and private headers, its own
# tests (tests/platform/) and the benchmarks include them; no public engine header does, so
# nothing that game code includes brings one along.
set(private "")
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp
     ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/tests/*.cpp ${SOURCE_DIR}/fuzz/*.h ${SOURCE_DIR}/fuzz/*.cpp)
foreach(file IN LISTS files)
  if(file MATCHES "^tests/platform/" OR file MATCHES "^src/platform/.*/internal/"
     OR (file MATCHES "^src/platform/" AND file MATCHES "\\.cpp$"))
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^#[ \t]*include[ \t]*\"platform/[^\"]*/internal/")
  foreach(line IN LISTS includes)
    string(APPEND private "  ${file}: ${line}\n")
  endforeach()
endforeach()
if(private)
  message(FATAL_ERROR "These includes reach an engine-private header (src/platform/*/internal/), "
                      "which only the engine's own sources, tests and benchmarks may include:\n${private}")
endif()
message(STATUS "only the engine, its tests and the benchmarks include its private headers")
