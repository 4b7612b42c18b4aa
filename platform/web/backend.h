// backend.h -- what the files of the web backend share among themselves; the game never sees it
#pragma once

#include <vector>

// library.js: the browser's side, called from here.
extern "C" {
int WebCanvasOpen(int width, int height);  // 0: the page has no canvas to draw on
// Puts the box (x, y, w, h) of the width x height RGBA frame into the canvas.
void WebCanvasPresent(const void* rgba, int width, int height, int x, int y, int w, int h);
void WebInputInstall();
int WebAudioOpen();  // the sample rate, or 0: no sound in this browser
int WebAudioBufferFromSamples(const float* samples, int frames, int channels, int rate);
int WebAudioBufferFromFile(const void* data, int size, const char* path);
int WebAudioPlayLooping(int buffer);
int WebAudioPlayEffect(int buffer);  // -1 stops the effect that plays and starts nothing
void WebAudioSetPaused(int paused);
int WebStorageRead(const char* key, char* out, int size);
int WebStorageWrite(const char* key, const char* value);
void WebLogLine(const char* line);
int WebLockHeld();
void WebSetTitle(const char* title);
void WebGameEnded(int status, int began);  // began: frames had run before the end
int WebQueryParameter(const char* name, char* out, int size);
double WebNowMs();
}

// input.cpp
void ResetInput();
void EndInputLatch();  // Called by ProcessMessages: what the frame has read is over

// events.cpp
bool PageActive();
void ResetPageState();

// pacing.cpp: the frame statistics of the run.
void MarkStartOfInit();
void PausePacing();   // Called when the page stops being active
void ResumePacing();  // and when it is again
void LogFrameStatistics();
bool CreateScreen(int width, int height);  // the back buffer and the canvas; logs its failure
void DestroyScreen();

// sound.cpp
void OpenSound();
void CloseSound();
void PauseSounds();
void ResumeSounds();

// score_storage.cpp: score.txt in the module's files, kept by the browser between visits.
void RestoreScoreFile();  // Called by PlatformInit, before the game reads score.txt
void KeepScoreFile();     // Called after every frame: a score.txt the game wrote is stored

// test_hooks.cpp: fixed seed, scripted input and a frame held on screen, set only by the page's
// address (?seed=, ?input=, ?hold=); without them every answer is "not set".
void ReadTestHooks();
bool HookedSeed(long long* seed);
// The scripted input of frame `frame` (the first frame is 0), when a script is given.
bool HookedInput(long long frame, int* buttons, int* x, int* y, bool* escape);
long long HookedHoldFrame();  // the frame after which the game stands still, or -1
long long FrameIndex();       // frames presented since start-up: also the number of the one under way
