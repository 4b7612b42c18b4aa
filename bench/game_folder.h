// game_folder.h -- a folder of its own for a benchmark or test to play in: the built game's pictures linked in, score.txt kept there
#pragma once

#include <filesystem>

// Made under /tmp with the pictures of the built game (pictureFolder) linked in as picture/, and
// the working folder for as long as this lives; removed after.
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
