// screenshot_tour.cpp -- plays the real game once under $DISPLAY and keeps the title, charging and result screens as PNGs
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "game_session.h"
#include "screens.h"
#include "x_driver.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {

// Plays one fixed game from the title to the result screen, checking each stage by its picture
// before going on, and copies three of the looks to the output folder. Everything else goes to a
// scratch folder under /tmp, which is removed only after a full success, so a failed run can be
// examined there. The exit status is 0 for success, 1 for a failed stage and 2 for wrong usage.
int Fail(const std::string& why, const fs::path& scratch) {
  std::fprintf(stderr, "e2e_screenshots: %s (the game's folder and every look: %s)\n", why.c_str(),
               scratch.c_str());
  return 1;
}

bool Keep(const Picture& picture, const fs::path& path) {
  bool saved = SavePng(picture, path.string());
  if (saved) std::printf("wrote %s\n", path.c_str());
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DIST_FOLDER OUTPUT_FOLDER   (under an X server, e.g. xvfb-run)\n",
                 argv[0]);
    return 2;
  }
  fs::path dist = fs::absolute(argv[1]);
  fs::path out = fs::absolute(argv[2]);
  fs::create_directories(out);
  // A writable array, because mkdtemp puts the real name in place of the X's.
  char pattern[] = "/tmp/punyura-screenshots-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return Fail("cannot make a scratch folder", "/tmp");
  fs::path scratch = pattern;
  fs::create_directory(scratch / "xdg");
  fs::permissions(scratch / "xdg", fs::perms::owner_all);

  // Declared before `game`, which keeps a reference to it and so has to be destroyed first.
  XDriver x;
  if (!x.ok()) return Fail(x.problem(), scratch);
  Scenery scenery = LoadScenery(dist / "picture");
  GameSession game(x, dist, MakeGameFolder(scratch / "game", dist, Assets::kLinked), scratch / "xdg",
                   scratch);
  if (!game.Start()) return Fail(game.problem(), scratch);

  bool seen = false;
  Picture title = game.WaitFor("title", [&](const Picture& p) { return IsTitle(p, scenery); }, 5s, &seen);
  if (!seen || !Keep(title, out / "title.png")) return Fail("no title screen", scratch);

  game.Click(320, 240);
  game.WaitFor("playfield", [&](const Picture& p) { return IsPlayfield(p, scenery); }, 3s, &seen);
  if (!seen) return Fail("the click on the title did not lead to the playfield", scratch);

  // Aimed up and to the right, held long enough for the ring to have grown.
  game.PointAt(330, 200);
  // Not Click, which holds for only 0.1 s: the look has to be taken while the button is still
  // down.
  game.Press();
  std::this_thread::sleep_for(1200ms);
  Picture charging = game.Look("charging");
  game.Release();
  if (!Keep(charging, out / "charging.png")) return Fail("cannot keep the charging screen", scratch);

  // That shot may hit; shots straight up never do, so the lives run out after a few more.
  Picture result;
  // Still true from the playfield wait; without the reset the loop would not run at all.
  seen = false;
  for (int shot = 0; shot < 8 && !seen; ++shot) {
    // Looks before shooting, since the charged shot may have ended the game. Eight rounds of 3 s
    // bound the waiting to about 24 s.
    result = game.WaitFor("result", [&](const Picture& p) { return IsResult(p, scenery); }, 3s, &seen);
    if (!seen) game.Click(90, 100);
  }
  if (!seen || !Keep(result, out / "result.png")) return Fail("no result screen", scratch);

  game.PressEscape();
  ExitStatus status = game.WaitForExit(3s);
  if (!status.finished) return Fail("the game did not end on Escape", scratch);
  // The game has ended by now, so its working folder is no longer in use.
  fs::remove_all(scratch);
  return 0;
}
