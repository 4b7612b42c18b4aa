// game_process.cpp -- fork and exec of the game, and the wait for its end with a deadline
#include "game_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

// Starts one child with fork and execve, then follows it by polling waitpid. The constructor fills
// pid_, or problem_ when the fork fails; WaitForExit alone fills exit_, and Running and Kill both
// go through it. Once exit_.finished is set the child has been reaped, so its pid is neither
// waited for nor signalled again. The free functions at the end read and write whole files.
extern char** environ;

namespace e2e {

std::string ToString(const ExitStatus& status) {
  if (!status.finished) return "still running";
  if (status.signalled) return "killed by signal " + std::to_string(status.code);
  return "exit status " + std::to_string(status.code);
}

std::ostream& operator<<(std::ostream& out, const ExitStatus& status) {
  return out << ToString(status);
}

GameProcess::GameProcess(const std::filesystem::path& executable,
                         const std::filesystem::path& folder, const Environment& extra,
                         const std::filesystem::path& output) {
  // Everything the child needs is built before the fork: after it, only async-signal-safe calls.
  std::vector<std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string variable = *entry;
    bool replaced = false;
    for (const auto& [name, value] : extra) {
      // The "=" is part of the comparison: an extra HOME replaces "HOME=/root" but leaves
      // "HOMEPATH=x" alone.
      replaced = replaced || variable.compare(0, name.size() + 1, name + "=") == 0;
    }
    if (!replaced) variables.push_back(variable);
  }
  for (const auto& [name, value] : extra) variables.push_back(name + "=" + value);
  std::vector<char*> envp;
  // These pointers reach into the strings of `variables`, which must not grow or change from here
  // on.
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  // Made absolute because the child changes its folder before execve; a relative path would then
  // be looked up in the wrong place.
  std::string program = std::filesystem::absolute(executable).string();
  std::string directory = folder.string();
  std::string outputPath = output.string();
  char* argv[] = {program.data(), nullptr};

  pid_ = fork();
  if (pid_ < 0) {
    problem_ = std::string("fork: ") + std::strerror(errno);
    return;
  }
  if (pid_ == 0) {
    // Opened before chdir, so a relative output path still counts from the parent's folder.
    // O_CLOEXEC closes this descriptor at execve, while the dup2 copies stay open.
    int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out >= 0) {
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
    }
    if (chdir(directory.c_str()) != 0) _exit(126);
    execve(program.c_str(), argv, envp.data());
    // Reached only when execve fails. started() is true even then; the failure shows as exit
    // status 127, or 126 for the folder. _exit skips the exit handlers and stdio buffers copied
    // from the parent.
    _exit(127);
  }
}

GameProcess::~GameProcess() { Kill(); }

GameProcess::GameProcess(GameProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), exit_(other.exit_), problem_(std::move(other.problem_)) {}

GameProcess& GameProcess::operator=(GameProcess&& other) noexcept {
  if (this != &other) {
    // Ends the game held so far while its pid is still known.
    Kill();
    pid_ = std::exchange(other.pid_, -1);
    exit_ = other.exit_;
    problem_ = std::move(other.problem_);
  }
  return *this;
}

bool GameProcess::Running() { return started() && !WaitForExit(std::chrono::milliseconds(0)).finished; }

ExitStatus GameProcess::WaitForExit(std::chrono::milliseconds timeout) {
  if (!started() || exit_.finished) return exit_;
  auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      exit_.finished = true;
      exit_.signalled = WIFSIGNALED(status);
      exit_.code = exit_.signalled ? WTERMSIG(status) : WEXITSTATUS(status);
      return exit_;
    }
    // Zero from waitpid means still running, and EINTR is worth another try; another error returns
    // the unfinished status at once.
    if (done < 0 && errno != EINTR) return exit_;
    // Checked after the poll, so a timeout of 0 still gets one look, which Running relies on.
    if (std::chrono::steady_clock::now() >= end) return exit_;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void GameProcess::Kill() {
  // Without this guard a pid of -1 would make kill() signal every process the user may signal.
  if (!started() || exit_.finished) return;
  kill(pid_, SIGKILL);
  // Also reaps the child, which would otherwise stay as a zombie.
  WaitForExit(std::chrono::seconds(5));
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace e2e
