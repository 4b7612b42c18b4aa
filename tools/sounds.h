// sounds.h -- the game's music and effects, and writing them as WAV files
#pragma once

#include <string>
#include <vector>

namespace sounds {

// One-shot effects as mono samples in -1..1 (their loudness is set when written).
std::vector<double> Fire();   // the cannon's soft pop
std::vector<double> Hit();    // a bright chime when a target is struck
std::vector<double> Crash();  // the clank of a shot on the yellow block
std::vector<double> Splash(); // a shot falling into the water

// The background loop as interleaved stereo, already scaled; its end runs straight into its start.
std::vector<double> Music();

// Returns false (after saying why on stderr) when a file cannot be written.
bool WriteAll(const std::string& folder);

}  // namespace sounds
