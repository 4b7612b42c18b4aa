// mixer.h -- the one mixer of every backend with a raw audio device, and the three calls it needs of that device
#pragma once

#include <cstdint>

// A backend supplies these, as a sound driver does.
// Opens the device for 16-bit stereo at `rate` frames a second and starts it: from then on it
// pulls samples with MixAudio, from a thread of its own or not. False, the reason logged by the
// backend: no sound this run.
bool AudioOpen(int rate);
void AudioPause(bool paused);  // Called by PauseSounds and ResumeSounds
void AudioClose();             // Called by CloseSound; once it returns, MixAudio is not called again

// Called by the device: the next `frames` frames, interleaved left and right. It never
// allocates or waits, but it reads the music's file on when the game's thread has stood still
// for 0.4 s: a backend calls it where a file may be read (SDL's audio thread, a thread feeding
// waveOut; not waveOutProc itself).
void MixAudio(std::int16_t* stereo, int frames);

// The backend's calls of the mixer (the game's are in platform/sound.h).
void OpenSound();    // Called by PlatformInit; with no device every sound call is a no-op
void CloseSound();   // Called by PlatformShutdown
void PauseSounds();  // Called when the window turns inactive: the music and the effect hold their places
void ResumeSounds();
void UpdateSounds();  // Called once a frame: the music read on from its file, ahead of the device
