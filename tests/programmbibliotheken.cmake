# The program links neither Qt Svg, Print Support nor Network, not directly and not through another
# library: they are opened at the first drawing, print or download.
#   cmake -DPROGRAMM=<path of kritzelhafen> -P programmbibliotheken.cmake
execute_process(COMMAND readelf -d ${PROGRAMM} OUTPUT_VARIABLE direkt RESULT_VARIABLE r1)
execute_process(COMMAND ldd ${PROGRAMM} OUTPUT_VARIABLE alle RESULT_VARIABLE r2)
if(NOT r1 EQUAL 0 OR NOT r2 EQUAL 0 OR NOT alle MATCHES "libQt6Widgets")
  message(FATAL_ERROR "cannot read the libraries of ${PROGRAMM}:\n${direkt}\n${alle}")
endif()
foreach(m Svg PrintSupport Network)
  if(direkt MATCHES "libQt6${m}" OR alle MATCHES "libQt6${m}")
    message(FATAL_ERROR "${PROGRAMM} links libQt6${m}:\n${alle}")
  endif()
endforeach()
