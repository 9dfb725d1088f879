# Plays one seeded match on one device with the rosters and decks that the seed rotates to,
# and writes its replay container for the census and its output beside it: computer against
# computer, or with -DMODE=local the seeded script on both sides, as two people on one device.
# With -DSTEP=replay it plays that container back instead, on a data directory of its own, and
# holds the replay's turn lines against the match's, whole: the first turn and column that
# differ fail the test. Every move of the match must end by itself: one that the recorder's
# watchdog forced closed fails the match; a piece the code looked for in the shipped game and
# did not find ("missing piece: ..."), and a text key or picture it asked for that content/ does
# not serve (--check-served), fail the match and the replay.
if(STEP STREQUAL "replay")
  if(NOT EXISTS ${REPLAY}.played.txt)
    message(FATAL_ERROR "seed ${SEED}: no output of the match beside ${REPLAY}")
  endif()
  execute_process(COMMAND ${ARENA} --headless --fast --replay ${REPLAY} --until match-end
                  --check-served
                  --data-dir ${DATA_DIR}-replay
                  OUTPUT_VARIABLE replayed ERROR_VARIABLE errors RESULT_VARIABLE rc TIMEOUT 150)
  file(WRITE ${REPLAY}.replayed.txt "${replayed}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the replay of seed ${SEED} exited with ${rc}:\n${replayed}\n${errors}")
  endif()
  include(${CMAKE_CURRENT_LIST_DIR}/forced-moves.cmake)
  require_no_missing_pieces("${errors}" "the replay of seed ${SEED}")
  execute_process(COMMAND ${INSPECT} replay compare ${REPLAY}.played.txt ${REPLAY}.replayed.txt
                  OUTPUT_VARIABLE agreed ERROR_VARIABLE difference RESULT_VARIABLE rc TIMEOUT 60)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "seed ${SEED}: the replay differs from the match (${rc}):\n${difference}")
  endif()
  message(STATUS "seed ${SEED}: ${agreed}")
  return()
endif()
if(MODE STREQUAL "local")
  set(sides --match local)
else()
  set(sides --match ai --bot)
endif()
file(REMOVE ${REPLAY} ${REPLAY}.played.txt ${REPLAY}.played.log ${REPLAY}.replayed.txt)
execute_process(COMMAND ${ARENA} ${sides} --rotate-rosters --seed ${SEED} --until match-end
                --headless --fast --data-dir ${DATA_DIR} --record-replay ${REPLAY} --check-served
                OUTPUT_VARIABLE played ERROR_VARIABLE errors RESULT_VARIABLE rc TIMEOUT 480)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the match of seed ${SEED} exited with ${rc}:\n${played}\n${errors}")
endif()
if(NOT EXISTS ${REPLAY})
  message(FATAL_ERROR "the match of seed ${SEED} wrote no replay:\n${played}\n${errors}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/forced-moves.cmake)
require_no_forced_moves("${errors}" "the match of seed ${SEED}")
require_no_missing_pieces("${errors}" "the match of seed ${SEED}")
file(WRITE ${REPLAY}.played.txt "${played}")
# Its log, whose "board" lines tell the census what the board showed.
file(WRITE ${REPLAY}.played.log "${errors}")
string(REGEX MATCH "match over: [^\n]+" result "${played}")
message(STATUS "seed ${SEED}: ${result}")
