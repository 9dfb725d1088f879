# The census over the replays of the census matches: every kind of the list must occur, unless
# it is listed as out or as a gap, and then it must not.
set(replays)
foreach(seed ${SEEDS})
  list(APPEND replays ${REPLAY_DIR}/census-seed-${seed}.bin)
endforeach()
execute_process(COMMAND ${INSPECT} replay census --expect ${EXPECT} ${replays}
                OUTPUT_VARIABLE table ERROR_VARIABLE findings RESULT_VARIABLE rc TIMEOUT 60)
message(STATUS "the census:\n${table}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the census failed (${rc}):\n${findings}")
endif()
