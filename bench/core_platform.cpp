// core_platform.cpp -- the platform under the drawing benchmark: the drawing core with the shared decoders behind it, no window
#include "bench/core_platform.h"

#include <stdlib.h>

#include "platform/common/fonts.h"
#include "platform/input.h"
#include "platform/soft/core.h"
#include "platform/sound.h"
#include "platform/system.h"

namespace core_platform {

Input input;
long long changedPixels = 0;

GameFolder::GameFolder(const std::filesystem::path& pictureFolder) {
  namespace fs = std::filesystem;
  char name[] = "/tmp/punyura-core-XXXXXX";
  if (mkdtemp(name) == nullptr) return;
  path_ = name;
  old_ = fs::current_path();
  std::error_code error;
  fs::create_directory_symlink(pictureFolder, path_ / "picture", error);
  fs::current_path(path_);
  ok_ = !error && fs::exists("picture/haikei.png");
}

GameFolder::~GameFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::current_path(old_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace core_platform

// The pictures decode and the texts rasterise as in the game (the shared decoders and the SDL
// backend's FontFace are built into the benchmark); the frame is finished as PresentFrame
// finishes it, and shown nowhere.
int PlatformInit(const char*, int width, int height) {
  if (!CreateBackBuffer(width, height)) return -1;
  OpenFonts();
  return 0;
}
void PlatformShutdown() {
  DestroyBackBuffer();
  CloseFonts();
}
int ProcessMessages() { return 0; }
void PresentFrame() {
  const Rect* changed = nullptr;
  int count = 0;
  FinishFrame(&changed, &count);
  for (int i = 0; i < count; ++i) core_platform::changedPixels += Area(changed[i]);
}
long long CalendarTime() { return 12345; }
void WriteLog(const char*, ...) {}

int IsEscapeDown() { return 0; }
int GetMouseButtons() { return core_platform::input.buttons; }
void GetMousePoint(int* x, int* y) {
  *x = core_platform::input.x;
  *y = core_platform::input.y;
}

int LoadSound(const char*) { return 1; }
int PlaySoundLooping(int) { return 0; }
int PlaySoundFile(const char*) { return 0; }
