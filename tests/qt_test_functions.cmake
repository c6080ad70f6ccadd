# Run after a Qt Test program is built: lists its test functions and writes
# one CTest test per function, so a new function is run without being listed
# by hand. Called with EXE, PREFIX, OUT and LABELS.
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${EXE} -functions
                OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${EXE} -functions failed")
endif()
string(REGEX MATCHALL "[A-Za-z0-9_]+\\(\\)" functions "${listing}")
set(tests "")
foreach(fn IN LISTS functions)
  string(REPLACE "()" "" fn "${fn}")
  string(APPEND tests "add_test([=[${PREFIX}.${fn}]=] [==[${EXE}]==] ${fn})\n")
  string(APPEND tests "set_tests_properties([=[${PREFIX}.${fn}]=] PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen LABELS ${LABELS})\n")
endforeach()
file(WRITE ${OUT} "${tests}")
