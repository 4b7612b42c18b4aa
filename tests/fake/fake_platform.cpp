// fake_platform.cpp -- the recording platform the tests link the game with
#include "fake_platform.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "game/random.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/text.h"

namespace fake {

// One State, built on first use, is shared by the platform functions below and the tests, so what
// a test sets here steers the next call.
State& Get() {
  static State state;
  return state;
}

// Replaces the whole state, script and observer included. Copies from CallsOf or Texts survive it;
// references into the old vectors do not.
void Reset() { Get() = State{}; }

std::vector<Call> CallsOf(const std::string& op) {
  std::vector<Call> out;
  for (const Call& c : Get().calls)
    if (c.op == op) out.push_back(c);
  return out;
}

std::vector<std::string> Texts() {
  std::vector<std::string> out;
  for (const Call& c : Get().calls)
    if (c.op == "DrawText") out.push_back(c.text);
  return out;
}

namespace {

void Record(const char* op, std::vector<double> args, std::string text = {}, bool drew = false) {
  State& s = Get();
  // The observer is told even when recording is off, and before the call joins `calls`. It must
  // come first: the next line moves args and text away.
  if (s.observer) s.observer(Call{op, args, text, drew});
  if (s.record) s.calls.push_back(Call{op, std::move(args), std::move(text), drew});
}

// The input of the current frame, which ClearScreen advances, so all reads between two clears
// agree. Before the first scripted frame and past the last one it is the default input.
const FrameInput& Input() {
  static const FrameInput none;
  const State& s = Get();
  if (s.frame < 0 || s.frame >= static_cast<int>(s.script.size())) return none;
  return s.script[s.frame];
}

bool Live(int image) { return Get().liveImages.count(image) != 0; }

// Every draw of the game's random streams, as the game makes it, recorded when asked for under
// the names the golden digests (tests/golden/replays.txt) know them by.
void RecordDraw(RandomStream stream, int n, int value) {
  // When off, the observer does not hear of draws either.
  if (!Get().recordRandom) return;
  // This stream's entry holds the value alone; the others also keep n.
  if (stream == kNumberStream) {
    Record("rand", {double(value)});
  } else {
    Record("PlatformRand", {double(n), double(value)});
  }
}

}  // namespace
}  // namespace fake

using fake::Get;
using fake::Record;

int PlatformInit(const char* title, int width, int height) {
  Record("PlatformInit", {double(width), double(height)}, title);
  // Set whatever initResult says.
  WatchRandom(fake::RecordDraw);
  return Get().initResult;
}
void PlatformShutdown() {
  Record("PlatformShutdown", {});
  Get().shutDown = true;
}
int ProcessMessages() {
  fake::State& s = Get();
  // Closes once no scripted frame is left: with three frames, frame 1 gives 2 >= 3, false, and
  // frame 2 gives 3 >= 3, so -1. The script runs out only if the loop calls ClearScreen each time
  // round.
  if (s.frame + 1 >= static_cast<int>(s.script.size())) s.closed = true;
  return s.closed ? -1 : 0;
}
void ClearScreen() {
  // Advanced before recording, so an observer of ClearScreen already sees the new frame's number
  // and input.
  Get().frame += 1;
  Record("ClearScreen", {});
}
void PresentFrame() {
  Get().presented += 1;
  Record("PresentFrame", {});
}
long long CalendarTime() { return Get().calendarTime; }
void WriteLog(const char* format, ...) {
  char buffer[1024];
  va_list args;
  // Formats into the fixed buffer, cutting a longer message at 1023 characters.
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  Get().log.push_back(buffer);
  // Bypasses Record: log lines go to `log` and the observer, not to `calls`, whatever the record
  // flag.
  if (Get().observer) Get().observer(fake::Call{"WriteLog", {}, buffer, false});
}

// SaveFileAtomically is the real one (platform/posix), so that the score-file tests read what it
// wrote in their folder.

int IsEscapeDown() { return fake::Input().escape ? 1 : 0; }
int GetMouseButtons() { return fake::Input().buttons; }
void GetMousePoint(int* x, int* y) {
  *x = fake::Input().x;
  *y = fake::Input().y;
}

int LoadImage(const char* path) {
  fake::State& s = Get();
  int handle = kNoImage;
  // A path listed as missing gets kNoImage and uses up no handle. Other loads take the next
  // number, even for a path loaded before, so a released handle does not come back to life.
  if (!s.missingFiles.count(path)) {
    handle = s.nextHandle++;
    s.liveImages.insert(handle);
  }
  Record("LoadImage", {double(handle)}, path);
  return handle;
}
void ReleaseImage(int image) {
  // Recorded before the erase, so an observer still finds the image live.
  Record("ReleaseImage", {double(image)});
  Get().liveImages.erase(image);
}
int DrawImage(int x, int y, int image) {
  // A draw with a dead handle is recorded too, with drew false, and returns -1.
  Record("DrawImage", {double(x), double(y), double(image)}, {}, fake::Live(image));
  return fake::Live(image) ? 0 : -1;
}
int DrawImageRotated(int x, int y, int pivotX, int pivotY, double scale, double angle, int image) {
  Record("DrawImageRotated",
         {double(x), double(y), double(pivotX), double(pivotY), scale, angle, double(image)}, {},
         fake::Live(image));
  return fake::Live(image) ? 0 : -1;
}
int DrawImageRotated2(int x, int y, int pivotX, int pivotY, double scaleX, double scaleY,
                      double angle, int image) {
  Record("DrawImageRotated2", {double(x), double(y), double(pivotX), double(pivotY), scaleX, scaleY,
                               angle, double(image)},
         {}, fake::Live(image));
  return fake::Live(image) ? 0 : -1;
}
void SetBlend(int mode, int parameter) {
  // The parameter is recorded as clamped: 300 becomes 255 and -5 becomes 0.
  Record("SetBlend", {double(mode), double(std::clamp(parameter, 0, 255))});
}
void SetDrawColour(int r, int g, int b) {
  Record("SetDrawColour", {double(r), double(g), double(b)});
}

int CreateFontToHandle(const char* face, int size, int thickness) {
  // A null face is recorded as empty text, since a std::string cannot be built from null.
  Record("CreateFontToHandle", {double(size), double(thickness)}, face ? face : "");
  return 7;
}
int DrawTextString(int x, int y, const char* text, int colour, int font) {
  // Recorded under the name Texts() searches for; changing one means changing the other.
  Record("DrawText", {double(x), double(y), double(colour), double(font)}, text, true);
  return 0;
}

int LoadSound(const char* path) {
  // Every sound that loads shares handle 3, so recorded plays do not tell sounds apart; the path
  // in LoadSound does.
  int handle = Get().missingFiles.count(path) ? kNoSound : 3;
  Record("LoadSound", {double(handle)}, path);
  return handle;
}
int PlaySoundLooping(int sound) {
  Record("PlaySoundLooping", {double(sound)});
  return 0;
}
int PlaySoundFile(const char* path) {
  Record("PlaySoundFile", {}, path);
  return 0;
}
