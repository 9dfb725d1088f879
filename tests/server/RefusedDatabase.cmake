# arena-server given a file that is not its database: it exits with status 3, names the file
# and leaves it unchanged. Run with -DSERVER=<arena-server> -DWORK=<folder>.
file(MAKE_DIRECTORY "${WORK}")
set(db "${WORK}/foreign.db")
file(WRITE "${db}" "not a database, but someone's file\n")
file(SHA256 "${db}" before)
execute_process(COMMAND "${SERVER}" --port 0 --db "${db}"
                RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_VARIABLE out TIMEOUT 30)
file(SHA256 "${db}" after)
if(NOT status EQUAL 3)
  message(FATAL_ERROR "exit status ${status}, expected 3: ${err}")
endif()
if(NOT err MATCHES "foreign.db.*is not an SQLite database")
  message(FATAL_ERROR "the message does not name the file and its fault: ${err}")
endif()
if(NOT before STREQUAL after)
  message(FATAL_ERROR "the refused file was changed")
endif()
