# require_no_forced_moves(LOG WHAT): fails when the match's log LOG holds a move that the
# recorder's watchdog had to force closed. A move that ends by itself is closed by the
# end-of-motion check; one forced closed is a fault of that check (docs/census.md).
function(require_no_forced_moves log what)
  string(REGEX MATCHALL "[^\n]*forcing [^\n]*" forced "${log}")
  if(forced)
    list(LENGTH forced count)
    string(REPLACE ";" "\n" forced "${forced}")
    message(FATAL_ERROR "${what}: ${count} lines of moves forced closed by the watchdog:\n${forced}")
  endif()
endfunction()
