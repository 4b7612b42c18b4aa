// sound.h -- the looping music and the one shared effect channel
#pragma once

constexpr int kNoSound = -1;

// Reads and decodes a WAV at once; kNoSound when missing, broken or no audio device.
int LoadSound(const char* path);
// Plays a loaded sound from its start, looping for the rest of the run.
int PlaySoundLooping(int sound);
// Stops the effect started by the call before, then loads the file afresh and
// plays it once in the background. A file that cannot be loaded plays nothing.
int PlaySoundFile(const char* path);
