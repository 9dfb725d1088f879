# Plays one seeded match on one device with the rosters and decks that the seed rotates to,
# and writes its replay container for the census: computer against computer, or with
# -DMODE=local the seeded script on both sides, as two people on one device.
if(MODE STREQUAL "local")
  set(sides --match local)
else()
  set(sides --match ai --bot)
endif()
execute_process(COMMAND ${ARENA} ${sides} --rotate-rosters --seed ${SEED} --until match-end
                --headless --fast --data-dir ${DATA_DIR} --record-replay ${REPLAY}
                OUTPUT_VARIABLE played ERROR_VARIABLE errors RESULT_VARIABLE rc TIMEOUT 480)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the match of seed ${SEED} exited with ${rc}:\n${played}\n${errors}")
endif()
if(NOT EXISTS ${REPLAY})
  message(FATAL_ERROR "the match of seed ${SEED} wrote no replay:\n${played}\n${errors}")
endif()
string(REGEX MATCH "match over: [^\n]+" result "${played}")
message(STATUS "seed ${SEED}: ${result}")
