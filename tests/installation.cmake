# The installed program: `cmake --install` into a temporary folder puts the program, its three libraries,
# the menu entry and the icon where install/CMakeLists.txt says; the entry validates, the program finds its
# libraries from where it is installed, not from the build folder, and starts to its main menu on a copy
# of the small sample store.
#   cmake -DBUILD=<build folder> -DZIEL=<temporary folder> -DSTORE=<small sample store> -P installation.cmake
file(REMOVE_RECURSE ${ZIEL})
file(MAKE_DIRECTORY ${ZIEL})
set(prefix ${ZIEL}/usr)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
  RESULT_VARIABLE r OUTPUT_VARIABLE aus ERROR_VARIABLE aus)
if(NOT (r EQUAL 0))
  message(FATAL_ERROR "cmake --install failed:\n${aus}")
endif()

set(programm ${prefix}/bin/kritzelhafen)
foreach(datei bin/kritzelhafen lib/kritzelhafen/libkh_svg.so lib/kritzelhafen/libkh_druck.so
    lib/kritzelhafen/libkh_netz.so share/applications/kritzelhafen.desktop
    share/icons/hicolor/scalable/apps/kritzelhafen.svg)
  if(NOT EXISTS ${prefix}/${datei})
    message(FATAL_ERROR "not installed: ${prefix}/${datei}\n${aus}")
  endif()
endforeach()

find_program(validieren desktop-file-validate REQUIRED)
execute_process(COMMAND ${validieren} ${prefix}/share/applications/kritzelhafen.desktop
  RESULT_VARIABLE r OUTPUT_VARIABLE aus ERROR_VARIABLE aus)
if(NOT (r EQUAL 0 AND aus STREQUAL ""))
  message(FATAL_ERROR "the menu entry does not validate:\n${aus}")
endif()

# The libraries are opened from the program's RUNPATH: it must lead to the installed ones and never into
# the build folder, which a school's computer does not have.
execute_process(COMMAND readelf -d ${programm} OUTPUT_VARIABLE dyn RESULT_VARIABLE r)
if(NOT (r EQUAL 0))
  message(FATAL_ERROR "readelf -d ${programm} failed")
endif()
string(REGEX MATCH "Library (runpath|rpath): \\[([^]]*)\\]" treffer "${dyn}")
set(runpath "${CMAKE_MATCH_2}")
string(FIND "${runpath}" "${BUILD}" imBau)
set(gefunden)
string(REPLACE ":" ";" ordner "${runpath}")
foreach(o IN LISTS ordner)
  string(REPLACE "$ORIGIN" "${prefix}/bin" o "${o}")
  if(EXISTS ${o}/libkh_svg.so AND EXISTS ${o}/libkh_druck.so AND EXISTS ${o}/libkh_netz.so)
    set(gefunden ${o})
  endif()
endforeach()
if(NOT (imBau EQUAL -1 AND gefunden))
  message(FATAL_ERROR "RUNPATH of the installed program: '${runpath}'")
endif()

# The program writes into its store (the teacher code at the first start): a copy of its own.
file(COPY ${STORE}/ DESTINATION ${ZIEL}/ablage)
file(WRITE ${ZIEL}/registry.ini "[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\nDatenablage=${ZIEL}/ablage/\n")
set(umgebung KRITZELHAFEN_REGISTRY=${ZIEL}/registry.ini QT_QPA_PLATFORM=offscreen KH_MESSPUNKTE=ende)
foreach(ordner HOME XDG_RUNTIME_DIR XDG_CONFIG_HOME LOCALAPPDATA ALLUSERSPROFILE USERPROFILE)
  file(MAKE_DIRECTORY ${ZIEL}/${ordner})
  file(CHMOD ${ZIEL}/${ordner} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  list(APPEND umgebung ${ordner}=${ZIEL}/${ordner})
endforeach()
# KH_MESSPUNKTE=ende ends with _exit as soon as the menu answers, before the start-up threads are joined:
# the thread checks would report that as a leak.
if(DEFINED ENV{TSAN_OPTIONS})
  list(APPEND umgebung "TSAN_OPTIONS=$ENV{TSAN_OPTIONS}:report_thread_leaks=0")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${umgebung} ${programm}
  TIMEOUT 240 RESULT_VARIABLE r OUTPUT_VARIABLE aus ERROR_VARIABLE aus)
if(NOT (r EQUAL 0 AND aus MATCHES "KH-MESSPUNKT antwortet Haupt"))
  message(FATAL_ERROR "the installed program did not reach its main menu (exit: ${r}):\n${aus}")
endif()
file(REMOVE_RECURSE ${ZIEL})
