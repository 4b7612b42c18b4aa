// null_platform.cpp -- the platform as a set of no-ops, so that a benchmark times the game's own work
#include "bench/null_platform.h"

#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/text.h"

namespace null_platform {

Input input;
long long drawCalls = 0;

}  // namespace null_platform

namespace {

// Any loaded picture, sound or font gets this handle: the game never compares handles.
constexpr int kHandle = 1;

int Drawn(int image) {
  null_platform::drawCalls += 1;
  return image == kNoImage ? -1 : 0;
}

}  // namespace

int PlatformInit(const char*, int, int) { return 0; }
void PlatformShutdown() {}
int ProcessMessages() { return 0; }
void ClearScreen() {}
void PresentFrame() {}
long long CalendarTime() { return 12345; }
void WriteLog(const char*, ...) {}
bool SaveFileAtomically(const char*, const char*, int, const char**) { return true; }  // kept nowhere

int IsEscapeDown() { return 0; }
int GetMouseButtons() { return null_platform::input.buttons; }
void GetMousePoint(int* x, int* y) {
  *x = null_platform::input.x;
  *y = null_platform::input.y;
}

int LoadImage(const char* path) { return path != nullptr ? kHandle : kNoImage; }
void ReleaseImage(int) {}
int DrawImage(int, int, int image) { return Drawn(image); }
int DrawImageRotated(int, int, int, int, double, double, int image) { return Drawn(image); }
int DrawImageRotated2(int, int, int, int, double, double, double, int image) { return Drawn(image); }
void SetBlend(int, int) {}
void SetDrawColour(int, int, int) {}

int CreateFontToHandle(const char*, int, int) { return kHandle; }
int DrawTextString(int, int, const char*, int, int) { return Drawn(kHandle); }

int LoadSound(const char*) { return kHandle; }
int PlaySoundLooping(int) { return 0; }
int PlaySoundFile(const char*) { return 0; }
