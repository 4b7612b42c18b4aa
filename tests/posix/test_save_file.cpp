// test_save_file.cpp -- SaveFileAtomically on POSIX: it replaces, a failure keeps the old file, the file and its folder reach the disk in order
//
//   save_file_tests [gtest flags]        the tests
//   save_file_tests --save PATH TEXT     one save, for the case that watches it under strace
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/system.h"
#include "unit/scratch_folder.h"

std::vector<std::string> logLines;

void WriteLog(const char* format, ...) {
  char line[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  logLines.push_back(line);
}

namespace {

std::set<std::string> Listing(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.insert(fs::relative(entry.path(), folder).string());
  return names;
}

bool Save(const std::string& path, const std::string& data, const char** why = nullptr) {
  return SaveFileAtomically(path.c_str(), data.data(), static_cast<int>(data.size()), why);
}

// An empty working folder of its own, open to everyone so that a case can play as nobody in it.
class SaveFileTest : public ::testing::Test {
 protected:
  SaveFileTest() {
    fs::permissions(folder_.path(), fs::perms::all);
    logLines.clear();
  }

  // Runs `check` in a child process, as nobody when the tests run as root (root writes and opens
  // any folder, whatever its permissions say); the child's limits end with it.
  static void InChild(const std::function<void()>& check) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
      check();
      _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's status: " << status;
  }

  ScratchFolder folder_;
};

TEST_F(SaveFileTest, ReplacesTheFileWithTheWholeNewContents) {
  const struct {
    const char* name;
    const char* path;
    const char* old;  // null: no file before
    std::string data;
  } cases[] = {
      {"a new file", "best.txt", nullptr, "42"},
      {"a longer file", "best.txt", "123456789", "7"},
      {"nothing", "best.txt", "5", ""},
      {"bytes of any kind", "best.txt", "x", std::string("a\0b\n\xff", 5)},
      {"in a folder", "sub/best.txt", "3", "4"},
      {"what a save cut short left beside it", "best.txt", "3", "4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path(), ignored);
    fs::create_directory("sub");
    if (c.old != nullptr) WriteFile(c.path, c.old);
    if (std::string(c.name).rfind("what a save", 0) == 0) WriteFile(std::string(c.path) + ".tmp", "99 and junk");
    const char* why = "not set";
    ASSERT_TRUE(Save(c.path, c.data, &why)) << why;
    EXPECT_EQ(ReadFile(c.path), c.data);
    std::set<std::string> expected = {"sub", fs::path(c.path).string()};
    EXPECT_EQ(Listing("."), expected) << "nothing beside it";
  }
  EXPECT_TRUE(logLines.empty());
}

TEST_F(SaveFileTest, AFailedSaveKeepsTheOldFileAndLeavesNoTemporaryOne) {
  const struct {
    const char* name;
    std::string path;
    void (*make)();
    bool smallFiles;  // a file may grow to 4 bytes: the write fails after the temporary file is made
    int error;        // what *why says
  } cases[] = {
      {"no such folder", "missing/best.txt", [] {}, false, ENOENT},
      {"a folder that cannot be written", "locked/best.txt",
       [] {
         fs::create_directory("locked");
         WriteFile("locked/best.txt", "old");
         fs::permissions("locked", fs::perms::owner_write | fs::perms::group_write |
                                       fs::perms::others_write, fs::perm_options::remove);
       },
       false, EACCES},
      {"a folder in the file's place", "best.txt",
       [] {
         fs::create_directory("best.txt");
         WriteFile("best.txt/inside", "old");
       },
       false, EISDIR},
      {"a folder in the temporary file's place", "best.txt",
       [] {
         WriteFile("best.txt", "old");
         fs::create_directory("best.txt.tmp");
       },
       false, EEXIST},
      {"a write that fails", "best.txt", [] { WriteFile("best.txt", "old"); }, true, EFBIG},
      {"a path too long", std::string(5000, 'x'), [] {}, false, ENAMETOOLONG},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path(), ignored);
    c.make();
    const std::set<std::string> before = Listing(".");
    std::map<std::string, std::string> contents;
    for (const std::string& name : before)
      if (fs::is_regular_file(name)) contents[name] = ReadFile(name);
    InChild([&] {
      if (c.smallFiles) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit small = {4, 4};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
      }
      const char* why = nullptr;
      EXPECT_FALSE(Save(c.path, "a new score, longer than the old one", &why));
      ASSERT_NE(why, nullptr);
      EXPECT_STREQ(why, std::strerror(c.error));
    });
    EXPECT_EQ(Listing("."), before) << "nothing made, nothing gone";
    for (const auto& [name, text] : contents) EXPECT_EQ(ReadFile(name), text) << name;
    fs::permissions("locked", fs::perms::all, ignored);  // for the next case to clear away
  }
}

// The temporary file is on disk before it takes the old one's place, and the folder after, so
// that a power cut at any moment leaves the old file or the new one.
TEST_F(SaveFileTest, SyncsTheFileBeforeTheRenameAndItsFolderAfter) {
  fs::create_directory("sub");
  WriteFile("sub/best.txt", "3");
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const std::string command = std::string(PUNYURA_STRACE) +
                              " -qq -o trace.txt -e trace=open,openat,fsync,fdatasync,rename,"
                              "renameat,renameat2 " +
                              self + " --save sub/best.txt 42";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_EQ(ReadFile("sub/best.txt"), "42");

  // Each step in turn, after the one before it in the trace: a line is a call, its arguments,
  // " = " and what it returned.
  std::ifstream trace("trace.txt");
  auto has = [](const std::string& line, const std::string& part) {
    return line.find(part) != std::string::npos;
  };
  auto result = [](const std::string& line) { return line.substr(line.rfind("= ") + 2); };
  std::string fileDescriptor, folderDescriptor;
  const std::vector<std::function<bool(const std::string&)>> steps = {
      [&](const std::string& line) {
        if (!has(line, "\"sub/best.txt.tmp\"") || !has(line, "O_CREAT")) return false;
        fileDescriptor = result(line);
        return true;
      },
      [&](const std::string& line) {
        return line.rfind("fsync(" + fileDescriptor + ")", 0) == 0 && result(line) == "0";
      },
      [&](const std::string& line) {
        return line.rfind("rename", 0) == 0 && has(line, "\"sub/best.txt.tmp\", ") &&
               has(line, "\"sub/best.txt\")") && result(line) == "0";
      },
      [&](const std::string& line) {
        if (!has(line, "\"sub\", ") || !has(line, "O_DIRECTORY")) return false;
        folderDescriptor = result(line);
        return true;
      },
      [&](const std::string& line) {
        return line.rfind("fsync(" + folderDescriptor + ")", 0) == 0 && result(line) == "0";
      },
  };
  const char* const names[] = {"the temporary file made", "its fsync", "the rename",
                               "the folder opened", "the folder's fsync"};
  size_t done = 0;
  std::string traced;
  for (std::string line; std::getline(trace, line);) {
    traced += line + "\n";
    if (done < steps.size() && steps[done](line)) ++done;
  }
  EXPECT_EQ(done, steps.size()) << "missing from here on: " << names[std::min(done, steps.size() - 1)]
                                << "\n" << traced;
}

// A folder that lets files be made and renamed in it but cannot be opened to sync it.
TEST_F(SaveFileTest, AFolderThatCannotBeSyncedCostsOneLineAndNotTheSave) {
  fs::create_directory("sub");
  WriteFile("sub/best.txt", "3");
  fs::permissions("sub", fs::perms::owner_write | fs::perms::owner_exec | fs::perms::group_write |
                             fs::perms::group_exec | fs::perms::others_write |
                             fs::perms::others_exec);
  fs::permissions("sub/best.txt", fs::perms::all);
  InChild([] {
    const char* why = "not set";
    EXPECT_TRUE(Save("sub/best.txt", "42", &why)) << why;
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("sub/best.txt is saved, but its folder cannot be synced"),
              std::string::npos)
        << logLines[0];
  });
  fs::permissions("sub", fs::perms::all);
  EXPECT_EQ(ReadFile("sub/best.txt"), "42");
  EXPECT_EQ(Listing("sub"), std::set<std::string>{"best.txt"});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--save") == 0)
    return SaveFileAtomically(argv[2], argv[3], static_cast<int>(std::strlen(argv[3])), nullptr) ? 0 : 1;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
