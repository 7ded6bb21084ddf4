# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The antenna-tools developers
# Checks the WebPageAddress build setting with the rules j-pole applies before
# it opens the address (core/web_address.cpp), compiled into a small host program
# when the build is configured. Included by the build; the tests also run it
# on its own with the checker built then:
#   cmake -DWebPageAddress=... -DJPOLE_WEB_ADDRESS_CHECKER=<program> -P web_page_address.cmake

set(_jpole_web_address_sources
  ${CMAKE_CURRENT_LIST_DIR}/../core/web_address.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../core/web_address_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../core/web_address.h)
# Where "core/web_address.h" is found; the checker uses no other room.
get_filename_component(_jpole_web_address_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# Builds the checker into the build tree (again only when its sources
# changed) and sets JPOLE_WEB_ADDRESS_CHECKER to it.
function(jpole_build_web_address_checker)
  set(dir ${CMAKE_BINARY_DIR}/web_address_check)
  set(program ${dir}/web_address_check${CMAKE_EXECUTABLE_SUFFIX})
  set(stale FALSE)
  foreach(source IN LISTS _jpole_web_address_sources)
    if(NOT EXISTS ${program} OR ${source} IS_NEWER_THAN ${program})
      set(stale TRUE)
    endif()
  endforeach()
  if(stale)
    list(FILTER _jpole_web_address_sources INCLUDE REGEX "\\.cpp$")
    try_compile(built ${dir}/build
      SOURCES ${_jpole_web_address_sources}
      CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${_jpole_web_address_root}"
      CXX_STANDARD 20
      CXX_STANDARD_REQUIRED ON
      OUTPUT_VARIABLE log
      COPY_FILE ${program})
    if(NOT built)
      message(FATAL_ERROR "The web page address checker did not build:\n${log}")
    endif()
  endif()
  set(JPOLE_WEB_ADDRESS_CHECKER ${program} PARENT_SCOPE)
endfunction()

function(jpole_check_web_page_address address)
  if(NOT JPOLE_WEB_ADDRESS_CHECKER)
    jpole_build_web_address_checker()
  endif()
  execute_process(COMMAND ${JPOLE_WEB_ADDRESS_CHECKER} "${address}"
    RESULT_VARIABLE result OUTPUT_VARIABLE fault ERROR_VARIABLE error)
  if(result EQUAL 1)
    # The indented line is left unwrapped, so that the reason reads whole.
    message(FATAL_ERROR
      "The WebPageAddress setting cannot be built in:\n"
      "  \"${address}\" is invalid: ${fault}.\n"
      "It must be an absolute http or https address without a trailing /, "
      "for example -DWebPageAddress=https://example.org/antenna")
  elseif(NOT result EQUAL 0)
    message(FATAL_ERROR "The web page address checker ${JPOLE_WEB_ADDRESS_CHECKER} failed: ${result} ${error}")
  endif()
  # The link label is 2205 twips wide and cannot wrap an address; at
  # 8.25 point about 28 characters fit.
  string(LENGTH "${address}" length)
  if(length GREATER 28)
    message(WARNING "WebPageAddress has ${length} characters; the link window shows only about 28 of them")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT JPOLE_WEB_ADDRESS_CHECKER)
    message(FATAL_ERROR "Run on its own, this needs -DJPOLE_WEB_ADDRESS_CHECKER=<the built checker>")
  endif()
  jpole_check_web_page_address("${WebPageAddress}")
endif()
