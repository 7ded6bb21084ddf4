# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The antenna-tools developers
# Checks the WebPageAddress build setting: an absolute http or https address
# without a trailing "/" (the link appends one), nothing that would need
# quoting in a C string. Included by the build; also runs on its own for the
# tests: cmake -DWebPageAddress=... -P web_page_address.cmake

function(jpole_check_web_page_address address)
  set(url_re "^https?://[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?(/[A-Za-z0-9._~%!&'()*+,;=:@/-]*)?$")
  if(NOT address MATCHES "${url_re}" OR address MATCHES "/$")
    message(FATAL_ERROR
      "WebPageAddress \"${address}\" is not an absolute http or https address without a trailing /, "
      "for example -DWebPageAddress=https://example.org/antenna")
  endif()
  # The link label is 2205 twips wide and cannot wrap an address; at
  # 8.25 point about 28 characters fit.
  string(LENGTH "${address}" length)
  if(length GREATER 28)
    message(WARNING "WebPageAddress has ${length} characters; the link window shows only about 28 of them")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  jpole_check_web_page_address("${WebPageAddress}")
endif()
