# The installed program: `cmake --install` into a temporary folder puts the program, its three libraries,
# the menu entry, the icon, the school's guide, the changelog and the manual page where install/CMakeLists.txt says;
# the entry validates and starts the installed program by its full path (no PATH holds this prefix, nor
# /opt/kritzelhafen); nothing is written outside the prefix (the registry file and the store's packages are
# the packages' alone); the program answers --version and --help without a display, finds its libraries from
# where it is installed, not from the build folder, and starts to its main menu on a copy of the small
# sample store, with the umask KRITZELHAFEN_UMASK names.
#   cmake -DBUILD=<build folder> -DZIEL=<temporary folder> -DSTORE=<small sample store> -DVERSION=<version>
#         -DBIBORDNER=<the libraries' folder below the prefix> -P installation.cmake
file(REMOVE_RECURSE ${ZIEL})
file(MAKE_DIRECTORY ${ZIEL})
set(prefix ${ZIEL}/usr)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
  RESULT_VARIABLE r OUTPUT_VARIABLE aus ERROR_VARIABLE aus)
if(NOT (r EQUAL 0))
  message(FATAL_ERROR "cmake --install failed:\n${aus}")
endif()
file(STRINGS ${BUILD}/install_manifest.txt installiert)
foreach(datei IN LISTS installiert)
  string(FIND "${datei}" "${prefix}/" stelle)
  if(NOT stelle EQUAL 0)
    message(FATAL_ERROR "installed outside the prefix ${prefix}: ${datei}")
  endif()
endforeach()

set(programm ${prefix}/bin/kritzelhafen)
foreach(datei bin/kritzelhafen ${BIBORDNER}/libkh_svg.so ${BIBORDNER}/libkh_druck.so
    ${BIBORDNER}/libkh_netz.so share/applications/kritzelhafen.desktop
    share/icons/hicolor/scalable/apps/kritzelhafen.svg share/doc/kritzelhafen/school.md
    share/doc/kritzelhafen/changelog.gz share/man/man1/kritzelhafen.1.gz)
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

# The menu entry names the installed program itself; run as the menu runs it, without a display, it
# answers and ends (the platform plugin, forced to X11, would end a program that opened a window).
file(STRINGS ${prefix}/share/applications/kritzelhafen.desktop exec REGEX "^Exec=")
string(REGEX REPLACE "^Exec=" "" exec "${exec}")
if(NOT exec STREQUAL programm)
  message(FATAL_ERROR "the menu entry starts '${exec}', not the installed ${programm}")
endif()
set(ohneAnzeige ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
  KRITZELHAFEN_REGISTRY=${ZIEL}/registry.ini)
# The version with the build number after "+" (the package's version).
execute_process(COMMAND ${ohneAnzeige} ${exec} --version TIMEOUT 30 RESULT_VARIABLE r OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)
string(REPLACE "." "\\." muster "${VERSION}")
if(NOT (r EQUAL 0 AND aus MATCHES "^Kritzelhafen ${muster}\\+[0-9]+\n$"))
  message(FATAL_ERROR "${exec} --version (exit ${r}):\n${aus}${fehler}")
endif()
# The help names the registry file in use and the school's guide installed with the program, as the manual page does.
file(REAL_PATH ${prefix} echterPrefix)
set(readme ${echterPrefix}/share/doc/kritzelhafen/school.md)
execute_process(COMMAND ${ohneAnzeige} ${exec} --help TIMEOUT 30 RESULT_VARIABLE r OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)
string(FIND "${aus}" "${ZIEL}/registry.ini" registryGenannt)
string(FIND "${aus}" "${readme}" readmeGenannt)
if(NOT (r EQUAL 0 AND aus MATCHES "--version" AND registryGenannt GREATER -1 AND readmeGenannt GREATER -1))
  message(FATAL_ERROR "${exec} --help (exit ${r}) does not name the registry file and ${readme}:\n${aus}${fehler}")
endif()
execute_process(COMMAND gzip -dc ${prefix}/share/man/man1/kritzelhafen.1.gz OUTPUT_VARIABLE handbuch)
string(FIND "${handbuch}" "${prefix}/share/doc/kritzelhafen/school.md" readmeGenannt)
if(readmeGenannt EQUAL -1)
  message(FATAL_ERROR "the manual page does not name ${prefix}/share/doc/kritzelhafen/school.md")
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

# The program writes into its store (the teacher code at the first start): a copy of its own. It makes the
# store's lock file anew for that, with the umask KRITZELHAFEN_UMASK names, whatever it was started with.
file(COPY ${STORE}/ DESTINATION ${ZIEL}/ablage)
file(REMOVE ${ZIEL}/ablage/.kritzelhafen.sperre)
file(WRITE ${ZIEL}/registry.ini "[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\nDatenablage=${ZIEL}/ablage/\n")
set(umgebung KRITZELHAFEN_REGISTRY=${ZIEL}/registry.ini QT_QPA_PLATFORM=offscreen KH_MESSPUNKTE=ende KRITZELHAFEN_UMASK=002)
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
execute_process(COMMAND sh -c "umask 077 && exec \"$@\"" sh ${CMAKE_COMMAND} -E env ${umgebung} ${programm}
  TIMEOUT 240 RESULT_VARIABLE r OUTPUT_VARIABLE aus ERROR_VARIABLE aus)
if(NOT (r EQUAL 0 AND aus MATCHES "KH-MESSPUNKT antwortet Haupt"))
  message(FATAL_ERROR "the installed program did not reach its main menu (exit: ${r}):\n${aus}")
endif()
execute_process(COMMAND stat -c %a ${ZIEL}/ablage/.kritzelhafen.sperre OUTPUT_VARIABLE rechte OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rechte STREQUAL "664")
  message(FATAL_ERROR "the store's lock file made under KRITZELHAFEN_UMASK=002 has the rights '${rechte}', not 664")
endif()
file(REMOVE_RECURSE ${ZIEL})
