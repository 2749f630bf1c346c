# Shared by the install rules of both packages (prefixdateien.cmake, datenpaket.cmake): the build's version as
# the build put it into the program (KH_BAUDATEN: kh_bau_VERSION, kh_bau_COMMIT, kh_bau_DATUM), and the files
# Debian wants compressed.
if(NOT EXISTS "${KH_BAUDATEN}")
  message(FATAL_ERROR "${KH_BAUDATEN} is missing: build the program first")
endif()
include(${KH_BAUDATEN})
if(kh_bau_DATUM STREQUAL "")
  string(TIMESTAMP kh_bau_DATUM "%a, %d %b %Y %H:%M:%S +0000" UTC)
endif()

# Compressed as Debian wants it (-9, without the name and time, so that the same build gives the same file).
function(kh_gzip datei)
  find_program(kh_gzip_programm gzip REQUIRED)
  execute_process(COMMAND ${kh_gzip_programm} -9n -c ${datei} OUTPUT_FILE ${datei}.gz RESULT_VARIABLE r)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "gzip ${datei} failed")
  endif()
endfunction()

# A native package's changelog (Debian policy 12.7): this build, its version and its time, as ordner/changelog.gz.
# A third argument names a file of further entries ("  * " lines) for the package, such as what an upgrade does.
function(kh_changelog paket ordner)
  if(kh_bau_COMMIT)
    set(herkunft "commit ${kh_bau_COMMIT}")
  else()
    set(herkunft "a source folder outside git")
  endif()
  set(weitere "")
  if(ARGC GREATER 2)
    file(READ ${ARGV2} weitere)
  endif()
  file(WRITE ${ordner}/changelog "${paket} (${kh_bau_VERSION}) unstable; urgency=medium

  * Kritzelhafen ${KH_PROGRAMMVERSION}, built from ${herkunft}.
${weitere}
 -- ${KH_KONTAKT}  ${kh_bau_DATUM}
")
  kh_gzip(${ordner}/changelog)
endfunction()
