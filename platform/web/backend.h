// backend.h -- what the files of the web backend share among themselves; the game never sees it
#pragma once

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
void WebLogLine(const char* line, int length);
int WebLockHeld();
void WebSetTitle(const char* title);
void WebGameEnded(int status, int began);  // began: frames had run before the end
int WebQueryParameter(const char* name, char* out, int size);
double WebNowMs();
}

// score_storage.cpp: score.txt in the module's files, kept by the browser between visits (and
// SaveFileAtomically, which stores it).
void RestoreScoreFile();  // Called before the game starts, before it reads score.txt
