# Runs gdiplay on CASE.gdi and checks its image and answers against CASE.ppm
# and CASE.out; then again with --repeat, which must print the same answers
# and the time of one replay last.
execute_process(COMMAND ${GDIPLAY} ${CASE}.gdi ${OUT}.ppm
  OUTPUT_VARIABLE answers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gdiplay exited with ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}.ppm ${CASE}.ppm RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "gdiplay's image differs from ${CASE}.ppm")
endif()
file(READ ${CASE}.out expected)
string(REPLACE "\r" "" expected "${expected}")
if(NOT answers STREQUAL expected)
  message(FATAL_ERROR "gdiplay answered:\n${answers}\nexpected:\n${expected}")
endif()

execute_process(COMMAND ${GDIPLAY} ${CASE}.gdi ${OUT}-repeat.ppm --repeat 3
  OUTPUT_VARIABLE repeated RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gdiplay --repeat 3 exited with ${status}")
endif()
string(REGEX REPLACE "ns_per_replay [0-9]+\n$" "" before_time "${repeated}")
if(before_time STREQUAL repeated OR NOT before_time STREQUAL expected)
  message(FATAL_ERROR "gdiplay --repeat 3 printed:\n${repeated}\nexpected:\n${expected}ns_per_replay T")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}-repeat.ppm ${CASE}.ppm RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "gdiplay --repeat 3 wrote an image that differs from ${CASE}.ppm")
endif()
