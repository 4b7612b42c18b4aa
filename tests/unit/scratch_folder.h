// scratch_folder.h -- a test's own empty working folder, and whole files read and written in it
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

// Each test runs in its own empty folder, so score.txt never leaks between tests.
class ScratchFolder {
 public:
  ScratchFolder() {
    char name[] = "/tmp/punyura-test-XXXXXX";
    path_ = mkdtemp(name);
    old_ = fs::current_path();
    fs::current_path(path_);
  }
  ~ScratchFolder() {
    fs::current_path(old_);
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_, old_;
};

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}
