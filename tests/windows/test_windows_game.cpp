// test_windows_game.cpp -- punyura.exe under Wine played as the Linux window is: its frame, a whole game, its exits, one copy at a time, its record
#include "windows_fixture.h"

#include <X11/keysym.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <regex>
#include <thread>

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The scripted input of the test hooks, frame:buttons:x:y, each step held from its frame on.
class Script {
 public:
  Script& Hold(int frames, int buttons, int x, int y) {
    if (text_.empty() || buttons != buttons_ || x != x_ || y != y_) {
      text_ += (text_.empty() ? "" : ",") + std::to_string(frame_) + ":" + std::to_string(buttons) + ":" +
               std::to_string(x) + ":" + std::to_string(y);
      buttons_ = buttons;
      x_ = x;
      y_ = y;
    }
    frame_ += frames;
    return *this;
  }
  Script& Point(int frames, int x, int y) { return Hold(frames, 0, x, y); }
  Script& Press(int frames, int x, int y) { return Hold(frames, 1, x, y); }
  Script& Click(int x, int y) { return Press(1, x, y).Point(1, x, y); }
  Script& MissStraightUp() { return Point(3, 90, 100).Click(90, 100).Point(60, 90, 100); }
  const std::string& text() const { return text_; }
  int frame() const { return frame_; }

 private:
  std::string text_;
  int frame_ = 0;
  int buttons_ = 0;
  int x_ = 0;
  int y_ = 0;
};

std::string Output(const std::string& command) {
  std::string text;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char block[4096];
    for (size_t n; (n = std::fread(block, 1, sizeof block, pipe)) > 0;) text.append(block, n);
    pclose(pipe);
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

class WindowsWindow : public WindowsGame {};

// The same drawing core and rasteriser behind both: the frame the test hooks hold is the same
// pixel for pixel, the texts included.
TEST_F(WindowsWindow, ShowsTheLinuxBuildsTitleFramePixelForPixel) {
  const std::string seed = "1797000000";
  const std::string script = Script().Point(40, 330, 250).text();
  const std::string hold = "30";
  auto game = NewWindowsSession("game", {{"PUNYURA_TEST_SEED", seed},
                                         {"PUNYURA_TEST_INPUT", script},
                                         {"PUNYURA_TEST_HOLD", hold}});
  ASSERT_TRUE(game->Start(20s)) << game->problem();
  EXPECT_EQ(x_->NetWmName(game->window()), kWindowTitle);
  WindowGeometry geometry = x_->Geometry(game->window());
  EXPECT_EQ(geometry.width, kScreenWidth);
  EXPECT_EQ(geometry.height, kScreenHeight);
  ASSERT_TRUE(WaitForLogLines(game->folder(), "test hook: holding", 1, 10s)) << "the game never held its frame";
  std::this_thread::sleep_for(300ms);  // the held frame on screen
  Picture windows = game->Look("windows-title");

  const fs::path linux = here_ / "linux-title.rgb";
  std::string capture = "bash '" + Env("PUNYURA_CAPTURE_DESKTOP") + "' '" + Env("PUNYURA_LINUX_DIST") + "' '" +
                        (here_ / "linux").string() + "' " + seed + " '" + script + "' " + hold + " '" +
                        linux.string() + "'";
  ASSERT_EQ(Run("linux-capture", capture, 30s), 0) << "the Linux build's frame could not be taken: see "
                                                   << here_ / "linux-capture.txt";
  std::ifstream in(linux, std::ios::binary);
  std::vector<unsigned char> rgb{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_EQ(rgb.size(), static_cast<size_t>(kScreenWidth) * kScreenHeight * 3);
  Picture native(kScreenWidth, kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const unsigned char* p = &rgb[(static_cast<size_t>(y) * kScreenWidth + x) * 3];
      native.Set(x, y, {p[0], p[1], p[2]});
    }
  }
  SavePng(native, (here_ / "linux-title.png").string());
  EXPECT_TRUE(IsTitle(windows, scenery_)) << "the held frame is not the title";
  EXPECT_EQ(CountChanged(windows, native, kWholeFrame, 0), 0)
      << "pixels differ between the Windows and the Linux frame (see the two PNGs in " << here_ << ")";

  ASSERT_TRUE(game->CloseWindow());
  ExitStatus closed = game->WaitForExit(5s);
  EXPECT_TRUE(closed.finished && closed.code == 0) << "the close button should end the held game with 0: " << closed;
}

// In a folder named as a player may name it: every path the game opens is Unicode.
TEST_F(WindowsWindow, PlaysAWholeGameAndKeepsItsScoreBesideTheProgram) {
  ASSERT_NO_FATAL_FAILURE(RequirePictures());
  auto game = NewWindowsSession("山田のゲーム");
  ASSERT_TRUE(game->Start(20s)) << game->problem();
  Looks looks;
  ASSERT_NO_FATAL_FAILURE(PlayWholeGame(*game, scenery_, 100, &looks));
  EXPECT_EQ(looks.savedScore, "0") << "the result screen did not save score.txt beside punyura.exe";
  std::vector<std::string> log = ReadLines(game->folder() / "Log.txt");
  EXPECT_FALSE(LinesNaming(log, "山田のゲーム (beside the program)").empty()) << "Log.txt does not say where the game played";
  EXPECT_FALSE(LinesNaming(log, "no audio device").empty()) << "no device in this prefix: the game should say so";
  EXPECT_FALSE(LinesNaming(log, "shut down").empty());
}

// Minimised first, as a player who starts the game again has often put it away.
TEST_F(WindowsWindow, ASecondCopyCallsUpTheFirstAndTheCloseButtonEndsItWithZero) {
  ASSERT_NO_FATAL_FAILURE(RequirePictures());
  auto first = NewWindowsSession("first");
  ASSERT_TRUE(first->Start(20s)) << first->problem();
  ASSERT_TRUE(SeeTitle(*first, scenery_, "title"));
  ASSERT_TRUE(desktop_->Minimise(first->window(), 5s)) << "openbox did not minimise the game";

  auto second = NewWindowsSession("second");
  EXPECT_FALSE(second->Start(6s)) << "a second copy opened a window of its own";
  ExitStatus refused = second->WaitForExit(5s);
  EXPECT_TRUE(refused.finished && refused.code == 255) << "the refused copy should end with 255: " << refused;
  EXPECT_TRUE(WaitUntil(5s, [&] { return desktop_->IsMapped(first->window()); }))
      << "the running copy's window was not restored";
  EXPECT_TRUE(WaitUntil(5s, [&] { return desktop_->ActiveWindow() == first->window(); }))
      << "the running copy's window was not made the active one";
  EXPECT_FALSE(LinesNaming(ReadLines(first->folder() / "Log.txt"), "another copy").empty() &&
               LinesNaming(ReadLines(second->folder() / "Log.txt"), "another copy").empty())
      << "the refused copy logged nothing";
  EXPECT_TRUE(first->process().Running());
  ASSERT_TRUE(SeeTitle(*first, scenery_, "title-again"));

  ASSERT_TRUE(first->CloseWindow());
  ExitStatus closed = first->WaitForExit(5s);
  EXPECT_TRUE(closed.finished && !closed.signalled && closed.code == 0)
      << "the close button should end the game with status 0: " << closed;
}

// Where the playfield lies in a window, in the window's pixels.
struct Placed {
  int x, y, width, height;
};

// The playfield as a whole-screen picture shows it: each of its pixels at the middle of the span
// of window pixels it covers.
Picture Playfield(const Picture& shot, const Placed& at) {
  Picture field(kScreenWidth, kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      field.Set(x, y, shot.At(at.x + (2 * x + 1) * at.width / (2 * kScreenWidth),
                              at.y + (2 * y + 1) * at.height / (2 * kScreenHeight)));
    }
  }
  return field;
}

void Keys(XDriver& x, std::initializer_list<unsigned long> keys) {
  for (unsigned long key : keys) x.SetKey(key, true);
  std::this_thread::sleep_for(100ms);
  for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) x.SetKey(*key, false);
  std::this_thread::sleep_for(300ms);
}

// F11 and Alt+Enter: the desktop's own resolution, 1024 x 768 here, the playfield scaled by 1.6
// (filtered, as no whole number fits) and the pointer mapped back; then the window it was.
TEST_F(WindowsWindow, GoesFullScreenAndBackWithThePointerMappedOntoThePlayfield) {
  ASSERT_NO_FATAL_FAILURE(RequirePictures());
  auto game = NewWindowsSession("game");
  ASSERT_TRUE(game->Start(20s)) << game->problem();
  ASSERT_TRUE(SeeTitle(*game, scenery_, "title"));
  WindowGeometry windowed = x_->Geometry(game->window());
  game->PointAt(320, 240);
  Keys(*x_, {XK_F11});
  ASSERT_TRUE(WaitUntil(3s, [&] { return x_->Geometry(game->window()).width == 1024; })) << "F11 did nothing";
  WindowGeometry full = x_->Geometry(game->window());
  EXPECT_EQ(full.x, 0);
  EXPECT_EQ(full.y, 0);
  EXPECT_EQ(full.height, 768);
  const Placed screen = {0, 0, 1024, 768};
  bool title = false;
  game->WaitFor("full-screen-title", [&](const Picture& p) { return IsTitle(Playfield(p, screen), scenery_); }, 3s,
                &title);
  EXPECT_TRUE(title) << "the full screen shows no scaled title";

  // A click, and a shot aimed straight up, at the window's pixels of playfield (90, 100).
  x_->MovePointer(game->window(), 512, 384);
  std::this_thread::sleep_for(100ms);
  x_->SetLeftButton(true);
  std::this_thread::sleep_for(100ms);
  x_->SetLeftButton(false);
  x_->MovePointer(game->window(), 90 * 1024 / 640 + 1, 100 * 768 / 480 + 1);
  bool playing = false;
  Picture aimed = game->WaitFor("full-screen-aimed", [&](const Picture& p) { return IsPlayfield(Playfield(p, screen), scenery_); },
                                3s, &playing);
  ASSERT_TRUE(playing) << "a click on the full screen's title did not start the game";
  std::this_thread::sleep_for(200ms);
  aimed = game->Look("full-screen-aimed-up");
  // Pointed at from the same place, in the 640 x 480 window, the same aim draws the same guide.
  Keys(*x_, {XK_Alt_L, XK_Return});
  ASSERT_TRUE(WaitUntil(3s, [&] { return x_->Geometry(game->window()).width == kScreenWidth; }))
      << "Alt+Enter did not leave full screen";
  WindowGeometry back = x_->Geometry(game->window());
  EXPECT_EQ(back.x, windowed.x);
  EXPECT_EQ(back.y, windowed.y);
  EXPECT_EQ(back.height, kScreenHeight);
  game->PointAt(90, 100);
  Picture aimedInWindow = game->Look("windowed-aimed-up");
  Picture scaledDown = Playfield(aimed, screen);
  EXPECT_LT(CountChanged(scaledDown, aimedInWindow, kCannonBox, 48), kCannonBox.w * kCannonBox.h / 50)
      << "the barrel points elsewhere in full screen than in the window for the same playfield pixel";
  EscapeQuits(*game);
}

// The test hooks' seed and input played through Wine's messages, the shared latch and the frame
// clock end in the very record the game's native build reaches over the fake platform.
TEST_F(WindowsWindow, AScriptedGameEndsInTheRecordOfTheNativeBuild) {
  Script s;
  s.Point(8, 320, 240).Click(320, 240).Point(4, 300, 200);
  s.Point(3, 420, 230).Press(70, 420, 230).Point(120, 420, 230);
  s.Point(3, 250, 150).Click(250, 150).Point(120, 250, 150);
  for (int i = 0; i < 3; ++i) s.MissStraightUp();
  s.Point(30, 320, 240).Click(320, 240).Point(20, 330, 260);
  const int lastFrame = s.frame() - 1;
  const std::string seed = "3000000001";
  auto game = NewWindowsSession("game", {{"PUNYURA_TEST_SEED", seed},
                                         {"PUNYURA_TEST_INPUT", s.text()},
                                         {"PUNYURA_TEST_HOLD", std::to_string(lastFrame)}});
  ASSERT_TRUE(game->Start(20s)) << game->problem();
  ASSERT_TRUE(WaitForLogLines(game->folder(), "test hook: holding", 1, 30s)) << "the game never held its frame";
  ASSERT_TRUE(game->CloseWindow());
  ExitStatus closed = game->WaitForExit(5s);
  ASSERT_TRUE(closed.finished) << closed;

  std::vector<std::string> records = LinesNaming(ReadLines(game->folder() / "Log.txt"), "record at exit: ");
  ASSERT_EQ(records.size(), 1u) << "Log.txt holds no record of the scripted run";
  std::string windows = records[0].substr(records[0].find("record at exit: ") + 16);
  std::string native = Output("'" + Env("PUNYURA_REPLAY_NATIVE") + "' " + seed + " '" + s.text() + "' " +
                              std::to_string(lastFrame));
  ASSERT_FALSE(native.empty()) << "the native replay printed nothing";
  EXPECT_EQ(windows, native);
  EXPECT_NE(native.find(" frameCount=" + std::to_string(lastFrame + 1) + " "), std::string::npos) << native;
}

}  // namespace
}  // namespace e2e
