// shared.h -- what the shared parts of the platform call on each other; neither the game nor a backend's own files need it
#pragma once

#include "platform/system.h"

// input.cpp
void ResetInput();     // Called by PlatformInit
void EndInputLatch();  // Called by ProcessMessages before the pump: what the last frame read is over

// messages.cpp
void ResetWindowState();  // Called by PlatformInit: active, not closed

// pacing.cpp: the 60 Hz clock and the frame statistics
void MarkStartOfInit();     // Called at the very top of PlatformInit
// Called by PresentFrame once the frame is shown (and by bench/baseline's plain SDL floors): counts
// it, logs the first, and sleeps until the next one is due.
void KeepFrameClock();
void PausePacing();         // Called when the game starts standing still
void ResumePacing();        // and when it runs again: no catch-up burst after a pause
void ShowLastFrameAgain();  // the last presented frame once more; nothing before the first frame
void MarkEndOfRun();        // Called at the top of PlatformShutdown
void LogFrameStatistics();  // Called by PlatformShutdown

// frame_parts.cpp: each part of a frame timed; its mean and median over the last frames logged
enum FramePart {
  kUpdateAndDraws,  // from the end of the event pump to PresentFrame: the game's own frame
  kComposing,       // FinishFrame: the changed parts of the frame composed
  kPresenting,      // VideoShow: the frame handed to the window
  kEvents,          // the event pump, the waits of an inactive window left out; ends a frame
  kFrameParts
};
void ResetFrameParts();  // Called by PlatformInit
void StartFramePart(FramePart part);
void EndFramePart(FramePart part);  // a part never started is not timed
void LogFrameParts();               // Called by PlatformShutdown

// test_hooks.cpp: the seed, the scripted input and the frame held, from TestSetting; unset,
// every answer is "not set"
void ReadTestHooks();  // Called by PlatformInit
bool HookedSeed(long long* seed);
// The scripted input of the frame under way (the first is frame 0), when a script is given.
bool HookedInput(int* buttons, int* x, int* y, bool* escape);
void CountFramePresented();  // Called by PresentFrame
long long FrameIndex();      // frames presented so far: also the number of the one under way
bool HoldReached();          // the frame to hold has been presented

// The sounds: platform/audio's mixer, or a backend's own sound service
void OpenSound();    // Called by PlatformInit; without a device every sound call does nothing
void CloseSound();   // Called by PlatformShutdown
void PauseSounds();  // Called when the game starts standing still
void ResumeSounds();
void UpdateSounds();  // Called once a frame by ProcessMessages
