// game_process.h -- the real game as a child process, started in a working folder of its own
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

struct ExitStatus {
  bool finished = false;  // false: still running when the wait gave up
  bool signalled = false;
  int code = -1;  // the exit status 0..255, or the signal number when signalled
};
std::string ToString(const ExitStatus& status);
std::ostream& operator<<(std::ostream& out, const ExitStatus& status);

using Environment = std::vector<std::pair<std::string, std::string>>;

class GameProcess {
 public:
  GameProcess() = default;
  // Runs `executable` in `folder` with the environment of this process plus `extra`; the
  // game's stdout and stderr go to `output`.
  GameProcess(const std::filesystem::path& executable, const std::filesystem::path& folder,
              const Environment& extra, const std::filesystem::path& output);
  ~GameProcess();  // a game still running is killed: no test leaves one behind
  GameProcess(GameProcess&& other) noexcept;
  GameProcess& operator=(GameProcess&& other) noexcept;
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  const std::string& problem() const { return problem_; }
  bool Running();
  ExitStatus WaitForExit(std::chrono::milliseconds timeout);
  void Kill();

 private:
  pid_t pid_ = -1;
  ExitStatus exit_;
  std::string problem_;
};

// The file's whole content; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& content);
std::vector<std::string> ReadLines(const std::filesystem::path& path);

}  // namespace e2e
