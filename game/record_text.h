// record_text.h -- the game record as one line of text, for comparing a run on two platforms
#pragma once

#include <cstddef>

#include "game/game_record.h"

// Every field that the game's rules decide, numbers in full precision, and a digest of the
// particle pool; handles and the font are left out, as each platform numbers them its own way.
// Returns the length written (cut to size - 1).
int FormatRecord(const GameRecord& game, char* out, size_t size);
