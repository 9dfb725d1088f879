# The census over the replays of the census matches: every kind of the list must occur, unless
# it is listed as out or as a gap, and then it must not.
# The matches' logs tell what their boards showed.
set(replays)
set(boards)
foreach(seed ${SEEDS})
  list(APPEND replays ${REPLAY_DIR}/census-seed-${seed}.bin)
  list(APPEND boards --board ${REPLAY_DIR}/census-seed-${seed}.bin.played.log)
endforeach()
execute_process(COMMAND ${INSPECT} replay census --expect ${EXPECT} ${boards} ${replays}
                OUTPUT_VARIABLE table ERROR_VARIABLE findings RESULT_VARIABLE rc TIMEOUT 60)
message(STATUS "the census:\n${table}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the census failed (${rc}):\n${findings}")
endif()
