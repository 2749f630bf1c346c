# Run when installing (install/CMakeLists.txt), by `cmake --install` and by cpack: the files that name the
# prefix installed to or the build's version. The menu entry starts the program by its full path (from
# /opt/kritzelhafen, too, which no PATH holds), the manual page names the documentation folder, the
# changelog names this build, the manual page also the installed packages' folder. Set before: KH_QUELLE,
# KH_PROGRAMMVERSION, KH_BAUDATEN, KH_KONTAKT, KH_ARBEIT, KH_PAKETE.
include(${KH_QUELLE}/install/changelog.cmake)

set(PREFIX "${CMAKE_INSTALL_PREFIX}")
set(programm "${PREFIX}/bin/kritzelhafen")
# A path with blanks stands in quotes in the Exec line; the characters the menu would take for its own
# (quotes, $, `, \, %) or that end a line cannot stand there at all.
if(programm MATCHES "[\"$`\\\\%]" OR programm MATCHES "[\n\r\t]")
  message(FATAL_ERROR "The menu entry cannot start a program in '${programm}': install to a prefix without "
    "quotes, $, `, \\ and %.")
elseif(programm MATCHES " ")
  set(EXEC "\"${programm}\"")
else()
  set(EXEC "${programm}")
endif()
set(DOKU "${PREFIX}/share/doc/kritzelhafen")
set(VERSION "${kh_bau_VERSION}")
set(PAKETE "${KH_PAKETE}")

string(RANDOM LENGTH 8 zufall)
set(arbeit "${KH_ARBEIT}/prefixdateien-${zufall}")
file(MAKE_DIRECTORY ${arbeit})
configure_file(${KH_QUELLE}/install/kritzelhafen.desktop.in ${arbeit}/kritzelhafen.desktop @ONLY)
configure_file(${KH_QUELLE}/install/kritzelhafen.1.in ${arbeit}/kritzelhafen.1 @ONLY)
kh_changelog(kritzelhafen ${arbeit} ${KH_QUELLE}/install/changelog-kritzelhafen)
kh_gzip(${arbeit}/kritzelhafen.1)

file(INSTALL ${arbeit}/kritzelhafen.desktop DESTINATION "${PREFIX}/share/applications")
file(INSTALL ${arbeit}/kritzelhafen.1.gz DESTINATION "${PREFIX}/share/man/man1")
file(INSTALL ${arbeit}/changelog.gz DESTINATION "${DOKU}")
file(REMOVE_RECURSE ${arbeit})
