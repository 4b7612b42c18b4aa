// desktop.h -- the rest of a player's desktop: other windows over the game, the focus, minimising, resizing, a window manager
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "game_process.h"

namespace e2e {

// Another client of the X server in $DISPLAY, doing to the game's window what other programs
// and the window manager do to it.
class Desktop {
 public:
  Desktop();  // opens $DISPLAY; check ok()
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  bool ok() const { return display_ != nullptr; }

  // Starts openbox on this display with its files in `folder` and waits until it manages
  // windows; false with the reason in *problem.
  bool StartWindowManager(const std::filesystem::path& folder, std::string* problem);

  // A window of one colour (0xRRGGBB) at root coordinates, mapped on top of all others.
  // Without a window manager nothing moves it; destroyed with the Desktop at the latest.
  Window OpenWindow(int x, int y, int width, int height, unsigned long rgb);
  void CloseWindow(Window window);

  void Focus(Window window);
  Window Focused();
  // What minimising and restoring look like to the game when no window manager runs.
  void Unmap(Window window);
  void Map(Window window);
  // Asks the window manager to minimise the window, and waits until it is unmapped.
  bool Minimise(Window window, std::chrono::milliseconds timeout);
  // Asks for the window at this size, in the middle of the screen so that the window manager
  // need not move it to keep it on screen, as a player drags it; waits until it is that size.
  bool Resize(Window window, int width, int height, std::chrono::milliseconds timeout);
  // The window manager's own fullscreen, as its key binding or a task bar's menu asks for it.
  void AskFullscreen(Window window);
  void ScreenSize(int* width, int* height);

  bool IsMapped(Window window);  // viewable: mapped, and so are all its ancestors
  // No viewable window lies over `window` (or the frame around it) anywhere.
  bool IsOnTop(Window window);
  // The window manager's _NET_ACTIVE_WINDOW; None when there is none.
  Window ActiveWindow();

 private:
  Window TopLevelOf(Window window);  // the root's child that holds `window`

  Display* display_ = nullptr;
  GameProcess manager_;
};

// Asks `condition` every 20 ms until it holds or `timeout` passes.
bool WaitUntil(std::chrono::milliseconds timeout, const std::function<bool()>& condition);

// Waits until Log.txt in `folder` has at least `count` lines holding `text`.
bool WaitForLogLines(const std::filesystem::path& folder, const std::string& text, int count,
                     std::chrono::milliseconds timeout);
int CountLogLines(const std::filesystem::path& folder, const std::string& text);

}  // namespace e2e
