// game_session.cpp -- starting a run, pacing the player's input to the game's frames, and screenshots
#include "game_session.h"

#include <X11/keysym.h>

#include <cstdio>
#include <thread>

namespace e2e {

namespace fs = std::filesystem;

namespace {

// Runs one game and plays it from outside: Start launches the process and finds its window, the
// input methods send pointer and key events there, and the looking methods capture it and save
// numbered PNGs. Start has to succeed first, since input and captures use the window_ it finds.
// Playfield positions go out through viewport_ and captures come back through it, so both sides
// use the same 640 x 480 coordinates. Fixed sleeps between events give the game time to notice
// them.
constexpr auto kSettle = 50ms;  // three frames at 60 per second
constexpr int kPlayfieldWidth = 640;  // px, what the game draws whatever its window's size
constexpr int kPlayfieldHeight = 480;
constexpr auto kHold = 100ms;   // a click: shorter and Xvfb may hand press and release over in one frame
int shotsTaken = 0;

}  // namespace

fs::path MakeGameFolder(const fs::path& folder, const fs::path& dist, Assets assets) {
  // Removes the links of an earlier run but not what they point to, so the assets in `dist`
  // survive.
  fs::remove_all(folder);
  fs::create_directories(folder);
  if (assets == Assets::kLinked) {
    // The target is absolute because a relative one would be resolved from the folder the link
    // stands in.
    fs::create_directory_symlink(fs::absolute(dist / "picture"), folder / "picture");
    fs::create_directory_symlink(fs::absolute(dist / "sound"), folder / "sound");
  }
  return folder;
}

GameSession::GameSession(XDriver& x, fs::path dist, fs::path folder, fs::path xdgRuntime,
                         fs::path shots, Environment extra)
    : x_(x),
      dist_(std::move(dist)),
      folder_(std::move(folder)),
      xdgRuntime_(std::move(xdgRuntime)),
      shots_(std::move(shots)),
      extra_(std::move(extra)) {}

bool GameSession::Start(std::chrono::milliseconds windowTimeout) {
  Environment environment = {{"XDG_RUNTIME_DIR", xdgRuntime_.string()},
                             {"SDL_AUDIODRIVER", "dummy"}};
  environment.insert(environment.end(), extra_.begin(), extra_.end());
  // Next to the working folder rather than in it: "run/game" gives "run/game-output.txt", which
  // MakeGameFolder does not wipe with the folder.
  fs::path output = folder_.parent_path() / (folder_.filename().string() + "-output.txt");
  // On a second Start the new game is launched first, then the assignment kills the previous one
  // if it still runs.
  process_ = GameProcess(dist_ / "punyura", folder_, environment, output);
  if (!process_.started()) {
    problem_ = process_.problem();
    return false;
  }
  auto end = std::chrono::steady_clock::now() + windowTimeout;
  while (std::chrono::steady_clock::now() < end) {
    // Only a window of this process is its own: another copy's window may show up meanwhile,
    // as when this copy brings a minimised one back.
    for (Window window : x_.FindWindows(kWindowTitle)) {
      if (x_.WindowPid(window) == process_.pid()) {
        window_ = window;
        return true;
      }
    }
    std::this_thread::sleep_for(50ms);
    // Stops the wait early when the game dies; a program that could not be executed is reported
    // here as exit status 127.
    ExitStatus status = process_.WaitForExit(0ms);
    if (status.finished) {
      problem_ = "the game ended before its window showed, " + ToString(status);
      return false;
    }
  }
  problem_ = "no window titled " + std::string(kWindowTitle) + " within " +
             std::to_string(windowTimeout.count()) + " ms";
  return false;
}

void GameSession::PointAt(int x, int y) {
  // The middle of a playfield pixel is x + 1/2, written as (2x + 1) / 2 to stay in integers. With
  // a viewport 1280 wide at 0, x = 320 gives 641 * 1280 / 1280 = 641, the second of its two window
  // pixels. ScaledDown samples by the same formula, so a point and its picture agree.
  PointAtWindow(viewport_.x + (2 * x + 1) * viewport_.w / (2 * kPlayfieldWidth),
                viewport_.y + (2 * y + 1) * viewport_.h / (2 * kPlayfieldHeight));
}

void GameSession::PointAtWindow(int x, int y) {
  x_.MovePointer(window_, x, y);
  std::this_thread::sleep_for(kSettle);
}

// Returns at once: the caller decides how long the button stays down.
void GameSession::Press() { x_.SetLeftButton(true); }

void GameSession::Release() {
  x_.SetLeftButton(false);
  // Lets the game see the button up before the next move, as it follows the pointer only then.
  std::this_thread::sleep_for(kSettle);
}

void GameSession::Click(int x, int y) {
  PointAt(x, y);
  Press();
  std::this_thread::sleep_for(kHold);
  Release();
}

void GameSession::PressEscape() {
  // No window manager: the keyboard follows the pointer, so the pointer goes over the window.
  PointAt(320, 240);
  x_.SetKey(XK_Escape, true);
  std::this_thread::sleep_for(kHold);
  x_.SetKey(XK_Escape, false);
}

void GameSession::PressKeys(const std::vector<unsigned long>& keysyms) {
  for (unsigned long keysym : keysyms) x_.SetKey(keysym, true);
  std::this_thread::sleep_for(kHold);
  // Released in reverse, so a modifier listed first is held until the other keys are up: Alt,
  // Enter lets go of Enter before Alt.
  for (auto k = keysyms.rbegin(); k != keysyms.rend(); ++k) x_.SetKey(*k, false);
  std::this_thread::sleep_for(kSettle);
}

bool GameSession::CloseWindow() { return x_.SendDeleteWindow(window_); }

Picture GameSession::Save(Picture picture, const std::string& name) {
  char prefix[16];
  // Shared by the sessions of this process. An empty picture uses up a number too but writes no
  // file.
  std::snprintf(prefix, sizeof prefix, "%02d-", ++shotsTaken);
  if (!picture.empty()) SavePng(picture, (shots_ / (prefix + name + ".png")).string());
  return picture;
}

Picture GameSession::OfPlayfield(const Picture& window) const {
  bool whole = viewport_.x == 0 && viewport_.y == 0 && viewport_.w == kPlayfieldWidth &&
               viewport_.h == kPlayfieldHeight;
  // At this viewport scaling would copy pixel for pixel. An empty capture is passed on as empty,
  // since ScaledDown would turn it into a black 640 x 480 picture that looks like a real one.
  if (whole || window.empty()) return window;
  return ScaledDown(window, viewport_, kPlayfieldWidth, kPlayfieldHeight);
}

Picture GameSession::Look(const std::string& name) { return Save(OfPlayfield(x_.Capture(window_)), name); }

Picture GameSession::LookAtWindow(const std::string& name) { return Save(x_.Capture(window_), name); }

// `found` must not be null. The last picture is saved whether or not `seen` held, so a timeout
// leaves a PNG of what was on screen instead.
Picture GameSession::WaitFor(const std::string& name,
                             const std::function<bool(const Picture&)>& seen,
                             std::chrono::milliseconds timeout, bool* found) {
  auto end = std::chrono::steady_clock::now() + timeout;
  Picture picture;
  *found = false;
  for (;;) {
    picture = OfPlayfield(x_.Capture(window_));
    if (seen(picture)) {
      *found = true;
      break;
    }
    // Tested after the look, so even a timeout of 0 looks once.
    if (std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(100ms);
  }
  return Save(std::move(picture), name);
}

}  // namespace e2e
