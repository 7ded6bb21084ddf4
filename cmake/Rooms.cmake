# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The antenna-tools developers
include_guard(GLOBAL)

# antenna_tools_room(TARGET NAME [DIRECTORY dir]): the headers of dir (the
# calling folder by default) are included as "NAME/header.h" by TARGET and by
# whatever links it, and by nothing else. Each room gets an include root of
# its own in the build tree holding one link, NAME -> dir, so that a file
# sees the rooms its target links and not their neighbours in the source
# tree: a header of loop/app named from loop/dialogs does not compile.
function(antenna_tools_room target name)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "DIRECTORY" "")
  if(NOT arg_DIRECTORY)
    set(arg_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(root ${PROJECT_BINARY_DIR}/include-roots/${target})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${arg_DIRECTORY} ${root}/${name} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  elseif(type MATCHES "LIBRARY")
    target_include_directories(${target} PUBLIC ${root})
  else()
    target_include_directories(${target} PRIVATE ${root})
  endif()
endfunction()
