# Plays the headless local match (or MATCH, with the arguments EXTRA) twice with one seed and
# requires the same digest lines and result both times (the wall-clock time at the end of the
# result line aside). With DIGEST_ONLY only the digest and result lines are compared: a match
# after the lobby also prints its start-up times, the server's ports and the server's game id.
if(NOT DEFINED MATCH)
  set(MATCH local)
endif()
separate_arguments(EXTRA_ARGS UNIX_COMMAND "${EXTRA}")
foreach(run 1 2)
  execute_process(COMMAND ${ARENA} --match ${MATCH} ${EXTRA_ARGS} --seed ${SEED} --until match-end
                  --fast --headless
                  --data-dir ${DATA_DIR}
                  OUTPUT_VARIABLE out${run} RESULT_VARIABLE rc${run} TIMEOUT 480)
  if(NOT rc${run} EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${rc${run}}:\n${out${run}}")
  endif()
  string(REGEX REPLACE " in [0-9.]+ s\n" "\n" out${run} "${out${run}}")
  if(DIGEST_ONLY)
    string(REGEX MATCHALL "\n(turn |match over: )[^\n]*" kept "\n${out${run}}")
    string(JOIN "" out${run} ${kept})
    string(APPEND out${run} "\n")
  endif()
endforeach()
if(NOT out1 STREQUAL out2)
  message(FATAL_ERROR "the two runs differ:\n--- first\n${out1}\n--- second\n${out2}")
endif()
if(NOT out1 MATCHES "\nmatch over: [^\n]+ after ([0-9]+) rounds, [0-9]+\\.[0-9] s of game time\n")
  message(FATAL_ERROR "no result line:\n${out1}")
endif()
# A digest line for every turn up to the last one closed (a core that falls ends the match
# inside its turn, before that turn's line).
math(EXPR last "${CMAKE_MATCH_1} - 1")
if(NOT out1 MATCHES "\nturn 1 PLAYER_2 [^\n]+\n" OR NOT out1 MATCHES "\nturn ${last} PLAYER_")
  message(FATAL_ERROR "no digest lines for the whole match:\n${out1}")
endif()
message(STATUS "both runs printed:\n${out1}")
