# Two runs to the lobby on one data folder: an --until run ends without taking its scenes
# down, and must still leave the folder whole. The second run is the same player (the device
# token in the preferences, the account in the local server's database), finds every picture
# already on the device (the versions file and the picture cache), and the database's
# write-ahead log was emptied into its file.
file(REMOVE_RECURSE ${DATA_DIR})
foreach(run first second)
  execute_process(COMMAND ${ARENA} --until lobby --seconds 120 --headless
                          --define TUTORIAL_ENABLED=false --data-dir ${DATA_DIR}
                  OUTPUT_VARIABLE ${run} ERROR_VARIABLE ${run}_log RESULT_VARIABLE rc TIMEOUT 240)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${run} run exited with ${rc}:\n${${run}}")
  endif()
  if(NOT ${run} MATCHES "logged in as player ([0-9]+)")
    message(FATAL_ERROR "the ${run} run did not log in:\n${${run}}")
  endif()
  set(${run}_player ${CMAKE_MATCH_1})
  if(NOT ${run} MATCHES "lobby ready")
    message(FATAL_ERROR "the ${run} run did not reach the lobby:\n${${run}}")
  endif()
  foreach(kept prefs.json versions.bin local-server.db)
    if(NOT EXISTS ${DATA_DIR}/${kept})
      message(FATAL_ERROR "the ${run} run left no ${kept}")
    endif()
  endforeach()
  if(EXISTS ${DATA_DIR}/local-server.db-wal)
    file(SIZE ${DATA_DIR}/local-server.db-wal wal)
    if(NOT wal EQUAL 0)
      message(FATAL_ERROR "the ${run} run left ${wal} bytes in the database's log")
    endif()
  endif()
endforeach()
# A development build keeps the device's token per server address, and the local server takes
# a new port each run: there the second run is a new player by design, and only the files count.
if(DEVELOPMENT)
  message(STATUS "development build: the account is not carried over to a new port")
elseif(NOT first_player STREQUAL second_player)
  message(FATAL_ERROR "the second run is player ${second_player}, the first ${first_player}")
endif()
# A new account's login hands the device a token; a known device's does not, and the database
# needs no schema step.
if(NOT first_log MATCHES "login reply: [^\n]*token: ")
  message(FATAL_ERROR "the first run's login made no new account:\n${first_log}")
endif()
if(NOT DEVELOPMENT AND (second_log MATCHES "login reply: [^\n]*token: " OR
                       second_log MATCHES "applied schema step"))
  message(FATAL_ERROR "the second run did not find the first run's account:\n${second_log}")
endif()
if(NOT first MATCHES "pictures downloaded [1-9][0-9]*, failed 0")
  message(FATAL_ERROR "the first run downloaded no pictures:\n${first}")
endif()
if(NOT second MATCHES "pictures downloaded 0, failed 0 \\(([0-9]+) of ([0-9]+) already on the device\\)"
   OR NOT CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_2)
  message(FATAL_ERROR "the second run did not find the pictures on the device:\n${second}")
endif()
# The scenes and the content read at start are kept in the JSON cache, whole (no temporary
# file of a writer left behind).
file(GLOB cached ${DATA_DIR}/json-cache/scenes_MainMenu.json-*.bin)
file(GLOB content_cached ${DATA_DIR}/json-cache/content_defines.json-*.bin)
file(GLOB unfinished ${DATA_DIR}/json-cache/*.tmp-*)
if(NOT cached OR NOT content_cached OR unfinished)
  file(GLOB all ${DATA_DIR}/json-cache/*)
  message(FATAL_ERROR "the runs left no whole JSON cache of the lobby and the content: ${all}")
endif()
message(STATUS "player ${second_player} twice; the second run:\n${second}")
