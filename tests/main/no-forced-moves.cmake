# Plays the headless match MATCH (local by default, with the arguments EXTRA) with one seed to
# its end and requires that no move needed the recorder's watchdog: a move that ends by itself
# is closed by the end-of-motion check, and one forced closed is a fault of that check.
if(NOT DEFINED MATCH)
  set(MATCH local)
endif()
separate_arguments(EXTRA_ARGS UNIX_COMMAND "${EXTRA}")
execute_process(COMMAND ${ARENA} --match ${MATCH} ${EXTRA_ARGS} --seed ${SEED} --until match-end
                --fast --headless --data-dir ${DATA_DIR}
                OUTPUT_VARIABLE out ERROR_VARIABLE log RESULT_VARIABLE rc TIMEOUT 480)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the match exited with ${rc}:\n${out}")
endif()
if(NOT out MATCHES "\nmatch over: ")
  message(FATAL_ERROR "the match printed no result:\n${out}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/forced-moves.cmake)
require_no_forced_moves("${log}" "the match of seed ${SEED}")
message(STATUS "no move was forced closed")
