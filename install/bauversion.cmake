# The package's version: the program's own (the project line of the top CMakeLists.txt) and a build number
# after "+", which grows with the history (the number of commits up to the one built), so that dpkg takes
# a later build's package for newer (3.0.2+438 before 3.0.2+439) and apt replaces the program.
#   kh_bauversion(<source folder> <program version> <build number, or empty for the history's> <prefix>)
# sets <prefix>_VERSION (3.0.2+438), <prefix>_COMMIT (the commit's short name, empty outside git),
# <prefix>_DATUM (the commit's time, else now, as a changelog writes it) and <prefix>_HINWEIS (why the number
# may be too low, else empty: the caller says it where the builder reads it).
function(kh_bauversion quelle programmversion vorgabe praefix)
  set(nummer "${vorgabe}")
  set(commit "")
  set(datum "")
  find_program(kh_git git)
  set(hinweis "")
  set(imGit FALSE)
  if(kh_git)
    # The source folder's own history only, not that of a checkout it was unpacked in.
    execute_process(COMMAND ${kh_git} -C ${quelle} rev-parse --show-toplevel
      RESULT_VARIABLE r OUTPUT_VARIABLE oben OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(r EQUAL 0)
      file(REAL_PATH "${oben}" oben)
      file(REAL_PATH "${quelle}" echt)
      if(oben STREQUAL echt)
        set(imGit TRUE)
      endif()
    endif()
  endif()
  if(imGit)
    execute_process(COMMAND ${kh_git} -C ${quelle} log -1 --format=%h%n%cD
      OUTPUT_VARIABLE zeilen OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REPLACE "\n" ";" zeilen "${zeilen}")
    list(GET zeilen 0 commit)
    list(GET zeilen 1 datum)
    if(nummer STREQUAL "")
      execute_process(COMMAND ${kh_git} -C ${quelle} rev-list --count HEAD OUTPUT_VARIABLE nummer OUTPUT_STRIP_TRAILING_WHITESPACE)
      execute_process(COMMAND ${kh_git} -C ${quelle} rev-parse --is-shallow-repository OUTPUT_VARIABLE flach
        OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(flach STREQUAL "true")
        set(hinweis "${quelle} is a shallow clone: the build number ${nummer} counts only the commits it holds \
and is lower than that of a full clone's build (git fetch --unshallow, or set KH_BAUNUMMER)")
      endif()
    endif()
  elseif(nummer STREQUAL "")
    set(nummer 0)
    set(hinweis "${quelle} is no git checkout: the build number is 0, so this package is older than any \
built from a checkout (set KH_BAUNUMMER when configuring)")
  endif()
  if(NOT nummer MATCHES "^[0-9]+$")
    message(FATAL_ERROR "build number '${nummer}': a whole number is needed (KH_BAUNUMMER)")
  endif()
  if(datum STREQUAL "")
    string(TIMESTAMP datum "%a, %d %b %Y %H:%M:%S +0000" UTC)
  endif()
  set(${praefix}_VERSION "${programmversion}+${nummer}" PARENT_SCOPE)
  set(${praefix}_COMMIT "${commit}" PARENT_SCOPE)
  set(${praefix}_DATUM "${datum}" PARENT_SCOPE)
  set(${praefix}_HINWEIS "${hinweis}" PARENT_SCOPE)
endfunction()
