// game_folder.cpp -- the folder a benchmark or test plays in, with the built game's pictures linked in
#include "bench/game_folder.h"

#include <stdlib.h>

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
