# Plays one seeded computer-against-computer match on one device with the rosters and decks
# that the seed rotates to, and writes its replay container for the census.
execute_process(COMMAND ${ARENA} --match ai --bot --rotate-rosters --seed ${SEED} --until match-end
                --headless --fast --data-dir ${DATA_DIR} --record-replay ${REPLAY}
                OUTPUT_VARIABLE played ERROR_VARIABLE errors RESULT_VARIABLE rc TIMEOUT 150)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the match of seed ${SEED} exited with ${rc}:\n${played}\n${errors}")
endif()
if(NOT EXISTS ${REPLAY})
  message(FATAL_ERROR "the match of seed ${SEED} wrote no replay:\n${played}\n${errors}")
endif()
string(REGEX MATCH "match over: [^\n]+" result "${played}")
message(STATUS "seed ${SEED}: ${result}")
