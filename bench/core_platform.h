// core_platform.h -- the drawing benchmark's platform: the real drawing core, every other call a no-op, the input three set numbers, a folder to play in
#pragma once

#include <filesystem>

namespace core_platform {

// What GetMouseButtons and GetMousePoint answer until the benchmark changes it.
struct Input {
  int buttons = 0;
  int x = 300;
  int y = 300;
};

extern Input input;
extern long long changedPixels;  // summed over the rectangles FinishFrame handed over

// The game reads its pictures from picture/ and keeps score.txt: both in a folder of our own,
// made under /tmp with the pictures of the built game (picture_folder) linked in, and made the
// working folder for as long as this lives.
class GameFolder {
 public:
  explicit GameFolder(const std::filesystem::path& pictureFolder);
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;
  bool ok() const { return ok_; }

 private:
  std::filesystem::path path_, old_;
  bool ok_ = false;
};

}  // namespace core_platform
