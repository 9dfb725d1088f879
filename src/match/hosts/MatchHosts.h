#pragma once

// Hands every floor of the match the hosts through which it reaches the floors above it, floor
// by floor (session, sync, heroes, control, arena, items): where the match assembles its
// components, and in the tests' fixtures that build a match without them. Each host is the one
// of the process (MatchX::Shared()); installing again changes nothing.
void InstallMatchHosts();
