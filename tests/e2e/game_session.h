// game_session.h -- one run of the game: its folder, its process, its window, and the player at it
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game_process.h"
#include "picture.h"
#include "x_driver.h"

namespace e2e {

inline constexpr const char* kWindowTitle = "ぷにゅら砲";

using namespace std::chrono_literals;

// How the working folder gets its assets.
enum class Assets { kLinked, kNone };

// A fresh working folder: emptied, with picture/ and sound/ of `dist` linked in (or not).
std::filesystem::path MakeGameFolder(const std::filesystem::path& folder,
                                     const std::filesystem::path& dist, Assets assets);

class GameSession {
 public:
  // Screenshots go to `shots` as NN-name.png, numbered in the order this process took them,
  // so that the looks of several sessions of one case sort as they happened.
  GameSession(XDriver& x, std::filesystem::path dist, std::filesystem::path folder,
              std::filesystem::path xdgRuntime, std::filesystem::path shots, Environment extra = {});

  // Starts the game and waits for its window; false with the reason in problem().
  bool Start(std::chrono::milliseconds windowTimeout = 10s);
  const std::string& problem() const { return problem_; }
  Window window() const { return window_; }
  GameProcess& process() { return process_; }
  const std::filesystem::path& folder() const { return folder_; }

  // Where the playfield shows in the window from now on: the whole window until told otherwise.
  // The hands point at playfield pixels through it and the eyes see the playfield scaled back
  // down to 640 x 480, so that every road through a game is the same at any size.
  void ShowsPlayfieldAt(Rect viewport) { viewport_ = viewport; }
  Rect viewport() const { return viewport_; }

  // The player's hands. The game samples the pointer once a frame, and only while the button
  // is up, so every move is given a few frames before anything else happens. Positions are
  // playfield pixels, pointed at in the middle of their place in the window.
  void PointAt(int x, int y);
  void PointAtWindow(int x, int y);  // a pixel of the window, over the playfield or not
  void Press();
  void Release();
  void Click(int x, int y);  // the button held for about 0.1 s, as a finger does
  void PressEscape();
  void PressKeys(const std::vector<unsigned long>& keysyms);  // held together, as F11 or Alt+Enter
  bool CloseWindow();

  // The player's eyes.
  Picture Look(const std::string& name);
  Picture LookAtWindow(const std::string& name);  // the whole window, bars and all
  // Looks every 100 ms until `seen` holds or `timeout` passes; the last look is saved.
  Picture WaitFor(const std::string& name, const std::function<bool(const Picture&)>& seen,
                  std::chrono::milliseconds timeout, bool* found);

  ExitStatus WaitForExit(std::chrono::milliseconds timeout) { return process_.WaitForExit(timeout); }

 private:
  Picture Save(Picture picture, const std::string& name);
  Picture OfPlayfield(const Picture& window) const;

  XDriver& x_;
  std::filesystem::path dist_;
  std::filesystem::path folder_;
  std::filesystem::path xdgRuntime_;
  std::filesystem::path shots_;
  Environment extra_;
  GameProcess process_;
  Window window_ = None;
  Rect viewport_ = {0, 0, 640, 480};
  std::string problem_;
};

}  // namespace e2e
