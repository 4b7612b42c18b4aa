// sound.h -- the looping music and the one shared effect channel
#pragma once

constexpr int kNoSound = -1;

// Reads and decodes a WAV at once; kNoSound when missing, broken or no audio device.
int LoadSound(const char* path);
// Plays a loaded sound from its start, looping for the rest of the run.
int PlaySoundLooping(int sound);
// Stops the effect started by the call before, then plays the file once from its start in
// the background, so effects never overlap. A backend may keep a file it has decoded for
// the next call. A file that cannot be loaded plays nothing (the effect before still stops).
int PlaySoundFile(const char* path);
