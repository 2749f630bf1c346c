# Run when the component "daten" is installed (cpack): the sample store's download packages, made now by the
# store generator (the list archive QZ3DG.zip and the packages DV1.zip ...), into KH_PAKETORDNER, the fixed
# folder the first start reads when no package source is set; the package's changelog beside its copyright.
# Set before: KH_QUELLE, KH_PROGRAMMVERSION, KH_BAUDATEN, KH_KONTAKT, KH_ARBEIT, KH_DATAGEN, KH_PAKETORDNER.
include(${KH_QUELLE}/install/changelog.cmake)
if(NOT EXISTS "${KH_DATAGEN}")
  message(FATAL_ERROR "${KH_DATAGEN} is missing: build the store generator first (cmake --build build --target kh_datagen)")
endif()

string(RANDOM LENGTH 8 zufall)
set(arbeit "${KH_ARBEIT}/datenpaket-${zufall}")
file(MAKE_DIRECTORY ${arbeit})
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
  ${KH_DATAGEN} --out ${arbeit}/ablage --pakete ${arbeit}/pakete
  RESULT_VARIABLE r OUTPUT_VARIABLE aus ERROR_VARIABLE aus)
file(GLOB pakete ${arbeit}/pakete/*)
if(NOT (r EQUAL 0 AND EXISTS ${arbeit}/pakete/QZ3DG.zip AND EXISTS ${arbeit}/pakete/DV1.zip))
  file(REMOVE_RECURSE ${arbeit})
  message(FATAL_ERROR "the store generator made no packages (exit ${r}):\n${aus}")
endif()
kh_changelog(kritzelhafen-data ${arbeit})

file(INSTALL ${pakete} DESTINATION "${KH_PAKETORDNER}")
file(INSTALL ${arbeit}/changelog.gz DESTINATION "${CMAKE_INSTALL_PREFIX}/share/doc/kritzelhafen-data")
file(REMOVE_RECURSE ${arbeit})
