# Plays the headless local match (MATCH=ai: the computer against itself on one device) with one
# seed (with the further arguments EXTRA), writing both sides' streams as a replay container,
# then plays the container back, and requires the same digest lines and winner.
# The lines are compared whole: the gold of a line is each side's purse as its switch reported
# it, which the replay reads from the switch.
if(MATCH STREQUAL "ai")
  set(match_args --match ai --bot)
else()
  set(match_args --match local)
endif()
separate_arguments(extra_args UNIX_COMMAND "${EXTRA}")
execute_process(COMMAND ${ARENA} ${match_args} ${extra_args} --seed ${SEED} --until match-end --fast
                --data-dir ${DATA_DIR} --record-replay ${REPLAY}
                OUTPUT_VARIABLE played RESULT_VARIABLE rc TIMEOUT 480)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the match exited with ${rc}:\n${played}")
endif()
execute_process(COMMAND ${ARENA} --replay ${REPLAY} --until match-end --fast --data-dir ${DATA_DIR}
                OUTPUT_VARIABLE replayed RESULT_VARIABLE rc TIMEOUT 480)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the replay exited with ${rc}:\n${replayed}")
endif()
foreach(run played replayed)
  string(REGEX MATCHALL "(turn [^\n]+|match over: [^\n]+ after)" lines "${${run}}")
  string(REPLACE ";" "\n" ${run}_lines "${lines}")
endforeach()
if(NOT played_lines MATCHES "\nmatch over: ")
  message(FATAL_ERROR "the match printed no result:\n${played}")
endif()
if(NOT played_lines STREQUAL replayed_lines)
  message(FATAL_ERROR "the replay differs:\n--- played\n${played_lines}\n--- replayed\n${replayed_lines}")
endif()
message(STATUS "the replay printed the match's lines:\n${replayed_lines}")
