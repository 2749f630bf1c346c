# Run at every build (src/CMakeLists.txt): the version of the commit built now, so that a new commit shows
# its build number without configuring again. Each file is written only when its content changes: a build
# without a new commit recompiles nothing, a new commit the few sources that include programmversion.h.
#   cmake -DQUELLE=<source folder> -DPROGRAMMVERSION=<3.0.2> -DBAUNUMMER=<number, or empty>
#         -DKOPF=<programmversion.h> -DDATEN=<the same for install and cpack, a CMake file> -P versionskopf.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/bauversion.cmake)
kh_bauversion("${QUELLE}" "${PROGRAMMVERSION}" "${BAUNUMMER}" bau)
if(EXISTS ${KOPF})
  file(READ ${KOPF} vorher)
endif()
file(CONFIGURE OUTPUT ${KOPF} @ONLY CONTENT
  "// Written at build time from the project's version and the build number (install/versionskopf.cmake).\n#pragma once\n#define KH_VERSION \"@bau_VERSION@\"\n")
file(READ ${KOPF} nachher)
# Said once, when the version changes, not at every build.
if(bau_HINWEIS AND NOT vorher STREQUAL nachher)
  message(WARNING "${bau_HINWEIS}")
endif()
# Outside git the time is the build's, which changes every time: the package's changelog takes it when made.
if(NOT bau_COMMIT)
  set(bau_DATUM "")
endif()
file(CONFIGURE OUTPUT ${DATEN} @ONLY CONTENT "set(kh_bau_VERSION [==[@bau_VERSION@]==])
set(kh_bau_COMMIT [==[@bau_COMMIT@]==])
set(kh_bau_DATUM [==[@bau_DATUM@]==])
set(kh_bau_HINWEIS [==[@bau_HINWEIS@]==])
")
