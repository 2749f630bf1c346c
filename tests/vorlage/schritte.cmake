# The README's "To add an exercise" followed in a scratch copy of the tree: the template exercise
# (src/exercises/vorlage) takes exercise 9's place, no other file is changed, and the tests that list or go
# through the exercises run there. Only what proves the steps is built (the libraries and those tests), not
# the whole suite.
#   cmake -DQUELLE=<tree> -DZIEL=<scratch folder> -DGENERATOR=Ninja [-DSTARTER=ccache] -DJOBS=2 -P schritte.cmake
cmake_minimum_required(VERSION 3.25)
foreach(v QUELLE ZIEL GENERATOR JOBS)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "${v} missing")
  endif()
endforeach()

function(ersetzen datei alt neu)
  file(READ ${datei} text)
  string(FIND "${text}" "${alt}" stelle)
  if(stelle LESS 0)
    message(FATAL_ERROR "${datei}: the README's step no longer fits: \"${alt}\" not found")
  endif()
  string(REPLACE "${alt}" "${neu}" text "${text}")
  file(WRITE ${datei} "${text}")
endfunction()

# A copy of the tree as a fresh clone has it.
file(REMOVE_RECURSE ${ZIEL})
file(MAKE_DIRECTORY ${ZIEL})
file(COPY ${QUELLE}/CMakeLists.txt DESTINATION ${ZIEL})
foreach(ordner src tests tools resources bench install)
  file(COPY ${QUELLE}/${ordner} DESTINATION ${ZIEL})
endforeach()

# Step 1: the folder is there already (the template itself).
# Step 2: its registration, in the program's list of windows.
ersetzen(${ZIEL}/src/app/programmlauf.h "#include \"exercises/reading/blitzlesen.h\"\n"
  "#include \"exercises/reading/blitzlesen.h\"\n#include \"exercises/vorlage/vorlage.h\"\n")
ersetzen(${ZIEL}/src/app/programmlauf.h "inline void alleFensterRegistrieren() {\n"
  "inline void alleFensterRegistrieren() {\n    VorlageRegistrieren();\n")
# Step 3: its record in place of exercise 9's, with 9's key place; the replaced exercise's own test goes.
file(READ ${ZIEL}/src/core/uebungen.cpp text)
string(REGEX MATCH "    {9, [^\n]*\n[^\n]*}},\n" alt "${text}")
if(NOT alt)
  message(FATAL_ERROR "uebungen.cpp: exercise 9's record not found")
endif()
string(REGEX MATCH "\"(haupt/[^\"]*)\"" bild "${alt}")
set(bild ${CMAKE_MATCH_1})
string(REGEX MATCH "\"einst[^\"]*\", ([0-9]), ([0-9])" platz "${alt}")
set(neu "    {9, \"Vorlage\", \"Vorlage\", \"${bild}\", \"Vorlage\",\n     {\"Vorlage\", \"Vorlage\", \"einstVorlage\", ${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}, \"🧪\"}},\n")
ersetzen(${ZIEL}/src/core/uebungen.cpp "${alt}" "${neu}")
file(REMOVE ${ZIEL}/tests/sounds/tst_anlautvgl.cpp)
# Step 4: the tile keeps exercise 9's picture. Step 5: it reads nothing new from the store.
# Step 6: its record file starts at 0 and needs no table. Step 7: its test is the template's own.

set(tests tst_vorlage tst_uebungen tst_uebungsfenster tst_einst0 tst_einstallgemein tst_kinderkonto
  tst_nichtsverloren tst_ersterklick)
set(konfiguration -S ${ZIEL} -B ${ZIEL}/build -G ${GENERATOR} -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if(STARTER)
  list(APPEND konfiguration -DCMAKE_C_COMPILER_LAUNCHER=${STARTER} -DCMAKE_CXX_COMPILER_LAUNCHER=${STARTER})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} ${konfiguration} RESULT_VARIABLE r)
if(r)
  message(FATAL_ERROR "configure failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${ZIEL}/build -j ${JOBS} --target kh_datagen ${tests} RESULT_VARIABLE r)
if(r)
  message(FATAL_ERROR "build failed")
endif()
list(JOIN tests "|" muster)
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --output-on-failure -j ${JOBS} -R "^(${muster})$"
  WORKING_DIRECTORY ${ZIEL}/build RESULT_VARIABLE r)
if(r)
  message(FATAL_ERROR "tests failed in the scratch copy")
endif()
list(LENGTH tests n)
message(STATUS "the steps hold: ${n} tests pass with the template in exercise 9's place")
