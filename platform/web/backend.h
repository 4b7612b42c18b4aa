// backend.h -- what the files of the web backend share among themselves; the game never sees it
#pragma once

// library.js: the browser's side, called from here.
extern "C" {
int WebCanvasOpen(int width, int height);  // 0: the page has no canvas to draw on
// Puts the box (x, y, w, h) of the width x height RGBA frame into the canvas.
void WebCanvasPresent(const void* rgba, int width, int height, int x, int y, int w, int h);
// Lays the canvas out over the box (x, y, w, h) of the page's device pixels; whole: each
// playfield pixel is a whole square there and is shown sharp, else the picture is filtered.
void WebCanvasPlace(int x, int y, int w, int h, int whole);
void WebFirstFrameShown();  // the title is up: the progress bar goes and the late files are fetched
void WebInputInstall();
int WebAudioOpen();  // 0: no sound in this browser
// These two decode into the handle `into`, or into a new one when it is -1.
int WebAudioBufferFromSamples(const float* samples, int frames, int channels, int rate, int into);
int WebAudioBufferFromFile(const void* data, int size, const char* path, int into);
int WebAudioBufferPending();  // a handle that plays nothing until a buffer is decoded into it
// 1 while the file (a path of the module's files) is one the page fetches after the title and it
// has not come yet, nor failed; a path ending in / asks for any file of that folder.
int WebLateFileComing(const char* path);
int WebAudioPlayLooping(int buffer);
int WebAudioPlayEffect(int buffer);  // -1 stops the effect that plays and starts nothing
void WebAudioSetPaused(int paused);
int WebStorageRead(const char* key, char* out, int size);
int WebStorageWrite(const char* key, const char* value);
void WebLogLine(const char* line, int length);
int WebLockHeld();
void WebSetTitle(const char* title);
void WebGameEnded(int status, int began);  // began: frames had run before the end
int WebQueryParameter(const char* name, char* out, int size);
double WebNowMs();
}

// events.cpp: the size of the frames to come, in pixels, which the page's pointer is mapped onto.
void SetPlayfieldSize(int width, int height);  // Called by VideoOpen before the canvas opens

// score_storage.cpp: score.txt in the module's files, kept by the browser between visits (and
// SaveFileAtomically, which stores it).
void RestoreScoreFile();  // Called before the game starts, before it reads score.txt
