# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The antenna-tools developers
include_guard(GLOBAL)

# Fuzz targets. In ordinary builds each is linked with a small driver that
# replays the committed seeds, so ctest checks the invariants on every run;
# scripts/fuzz.sh builds them with clang and libFuzzer (ANTENNA_FUZZ=ON).
option(ANTENNA_FUZZ "Link the fuzz targets with libFuzzer (clang only)" OFF)

add_library(fuzz_support INTERFACE)
antenna_tools_room(fuzz_support fuzz DIRECTORY ${CMAKE_CURRENT_LIST_DIR})

# antenna_tools_fuzz_targets(PREFIX LIBRARY NAME...): NAME_fuzz.cpp in the calling
# folder becomes PREFIX_NAME, linked with LIBRARY, seeds in corpus/NAME.
function(antenna_tools_fuzz_targets prefix library)
  foreach(name IN LISTS ARGN)
    set(target ${prefix}_${name})
    if(ANTENNA_FUZZ)
      add_executable(${target} ${name}_fuzz.cpp)
      target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    elseif(ANTENNA_BUILD_TESTS)
      add_executable(${target} ${name}_fuzz.cpp ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/replay_main.cpp)
      add_test(NAME ${target}_seeds
               COMMAND ${target} ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
    else()
      continue()
    endif()
    target_link_libraries(${target} PRIVATE ${library} fuzz_support)
  endforeach()
endfunction()
