# require_no_lines(LOG PATTERN WHAT REASON): fails when a line of the log LOG matches PATTERN,
# listing them under "WHAT: N REASON".
function(require_no_lines log pattern what reason)
  string(REGEX MATCHALL "[^\n]*${pattern}[^\n]*" found "${log}")
  if(found)
    list(LENGTH found count)
    string(REPLACE ";" "\n" found "${found}")
    message(FATAL_ERROR "${what}: ${count} ${reason}:\n${found}")
  endif()
endfunction()

# require_no_forced_moves(LOG WHAT): fails when the match's log LOG holds a move that the
# recorder's watchdog had to force closed. A move that ends by itself is closed by the
# end-of-motion check; one forced closed is a fault of that check (docs/census.md).
function(require_no_forced_moves log what)
  require_no_lines("${log}" "forcing " "${what}" "lines of moves forced closed by the watchdog")
endfunction()

# require_no_missing_pieces(LOG WHAT): fails when the log LOG holds a warning of a piece the
# code looked for in the shipped scenes, templates or content and did not find ("missing
# piece: OBJECT has no PIECE").
function(require_no_missing_pieces log what)
  require_no_lines("${log}" "missing piece: " "${what}" "pieces missing from the shipped game")
endfunction()
