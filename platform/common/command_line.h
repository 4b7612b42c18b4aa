// command_line.h -- what the program says on the terminal: its two options, and a line when it cannot start
#pragma once

#include "platform/system.h"  // PUNYURA_PRINTF

// Called first by a backend's main, before anything opens or is written: --help (-h) prints
// how to play and what the files are, --version (-v) the version, both on standard output with
// status 0; any other argument gets a short usage hint on standard error and status 2.
// Returns false, with nothing said, when there are no arguments and the game is to start;
// otherwise true with the status to exit with in *status.
bool CommandLineAnswers(int argc, const char* const* argv, int* status);

// One line on standard error, "punyura: " before it: for a start that fails or is refused,
// which a player at a terminal would otherwise learn of only from Log.txt.
void SayOnTerminal(const char* format, ...) PUNYURA_PRINTF(1, 2);
