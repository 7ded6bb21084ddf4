# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The antenna-tools developers
# Writes the parts of debian/ that come from the project's identity
# (identity.cmake) and its changelog: debian/changelog, debian/copyright,
# the Maintainer and Homepage fields of debian/control, debian/watch and
# debian/upstream/metadata. Run it after changing either:
#   cmake -P packaging/debian_identity.cmake
# With -DCHECK=ON it writes nothing and fails when debian/ differs (a ctest
# case), naming the files.
cmake_minimum_required(VERSION 3.25)
get_filename_component(_packaging ${CMAKE_CURRENT_LIST_DIR} ABSOLUTE)
get_filename_component(_root ${_packaging} DIRECTORY)
set(_debian ${_root}/debian)
include(${_packaging}/identity.cmake)
include(${_packaging}/package_docs.cmake)

set(_files "")
function(_want name text)
  set(_files ${_files} ${name} PARENT_SCOPE)
  set(_want_${name} "${text}" PARENT_SCOPE)
endfunction()

antenna_read_without_comments(${_packaging}/changelog _changelog)
antenna_debian_changelog("${_changelog}" "${ANTENNA_PACKAGE_MAINTAINER}" _changelog)
_want(changelog "${_changelog}")

antenna_copyright_text(${_packaging}/copyright.in _copyright)
_want(copyright "${_copyright}")

file(READ ${_debian}/control _control)
string(REGEX REPLACE "(^|\n)Maintainer: [^\n]*" "\\1Maintainer: ${ANTENNA_PACKAGE_MAINTAINER}" _control "${_control}")
string(REGEX REPLACE "(^|\n)Homepage: [^\n]*" "\\1Homepage: ${WebPageAddress}" _control "${_control}")
_want(control "${_control}")

set(_header "# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The antenna-tools developers
# Written by packaging/debian_identity.cmake from packaging/identity.cmake.
")
# uscan follows the repository's release tags, v1.2.3 as scripts/release.sh
# wants them. Its own export of a tag keeps debian/, which dpkg-source
# replaces anyway; the tarball to upload is release.sh's.
_want(watch "${_header}version=4
opts=\"mode=git, pgpmode=none, compression=xz\" \\
 ${ANTENNA_SOURCE_REPOSITORY}.git \\
 refs/tags/v(\\d[\\d.]*)
")

_want(upstream/metadata "${_header}---
Bug-Database: ${ANTENNA_BUG_TRACKER}
Repository: ${ANTENNA_SOURCE_REPOSITORY}.git
Repository-Browse: ${ANTENNA_SOURCE_REPOSITORY}
")

set(_stale "")
foreach(_name IN LISTS _files)
  set(_path ${_debian}/${_name})
  set(_have "")
  if(EXISTS ${_path})
    file(READ ${_path} _have)
  endif()
  if(NOT _have STREQUAL _want_${_name})
    list(APPEND _stale debian/${_name})
    if(NOT CHECK)
      file(WRITE ${_path} "${_want_${_name}}")
      message(STATUS "wrote debian/${_name}")
    endif()
  endif()
endforeach()
if(CHECK AND _stale)
  list(JOIN _stale " " _stale)
  message(FATAL_ERROR "${_stale} no longer match packaging/identity.cmake and packaging/changelog; "
          "run: cmake -P packaging/debian_identity.cmake")
endif()
