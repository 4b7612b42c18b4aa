// folders.cpp -- where the game plays and where its files are, in UTF-16 paths: OpenGameFile, FontFace, TestSetting
#include <windows.h>
// The headers below need windows.h first.
#include <shlobj.h>

#include <cerrno>
#include <cstdio>
#include <cwchar>

#include "platform/backend.h"
#include "platform/common/events.h"
#include "platform/system.h"
#include "platform/win32/backend.h"

// Unzipped, the game keeps score.txt and Log.txt beside punyura.exe, wherever the folder was put.
// Installed (under Program Files, or anywhere with the installer's uninstall.exe beside it), the
// program's folder is not the player's to write: the game plays in %LOCALAPPDATA%\punyura, one
// score per player, which the uninstaller leaves alone. Either way the pictures, sounds and face
// are read from the program's folder, by UTF-16 paths, so that a folder named in any script works.

namespace {

std::wstring programFolder;  // where punyura.exe lies, no backslash at its end
char note[1024] = "game folder: not chosen";

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring FullPath(const std::wstring& path) {
  wchar_t full[MAX_PATH * 4];
  DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH * 4, full, nullptr);
  return length > 0 && length < MAX_PATH * 4 ? std::wstring(full, length) : path;
}

// Whether path lies in the shell folder `csidl` (or is it).
bool Under(const std::wstring& path, int csidl) {
  wchar_t folder[MAX_PATH];
  if (SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, folder) != S_OK) return false;
  std::wstring base = FullPath(folder);
  while (!base.empty() && base.back() == L'\\') base.pop_back();
  if (base.empty() || path.size() < base.size()) return false;
  if (_wcsnicmp(path.c_str(), base.c_str(), base.size()) != 0) return false;
  return path.size() == base.size() || path[base.size()] == L'\\';
}

bool Installed() {
  return Under(programFolder, CSIDL_PROGRAM_FILES) || Under(programFolder, CSIDL_PROGRAM_FILESX86) ||
         Exists(programFolder + L"\\uninstall.exe");
}

// The player's folder of an installed game, made if need be; empty when there is none.
std::wstring PlayerFolder() {
  wchar_t local[MAX_PATH];
  if (SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT,
                       local) != S_OK) {
    return {};
  }
  std::wstring folder = std::wstring(local) + L"\\punyura";
  if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return {};
  return folder;
}

bool IsAbsolute(const std::wstring& path) {
  return (path.size() >= 2 && path[1] == L':') || (!path.empty() && (path[0] == L'\\' || path[0] == L'/'));
}

}  // namespace

std::wstring Widen(const char* utf8) {
  int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), length);
  wide.resize(static_cast<size_t>(length - 1));
  return wide;
}

std::string Narrow(const wchar_t* wide) {
  int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string utf8(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), length, nullptr, nullptr);
  utf8.resize(static_cast<size_t>(length - 1));
  return utf8;
}

void EnterGameFolder() {
  std::wstring module(32768, L'\0');
  DWORD length = GetModuleFileNameW(nullptr, module.data(), static_cast<DWORD>(module.size()));
  module.resize(length);
  size_t slash = module.find_last_of(L"\\/");
  programFolder = slash == std::wstring::npos ? L"." : FullPath(module.substr(0, slash));
  bool installed = Installed();
  std::wstring folder = installed ? PlayerFolder() : programFolder;
  if (!folder.empty() && SetCurrentDirectoryW(folder.c_str())) {
    std::snprintf(note, sizeof note, "game folder %s (%s), pictures and sounds from %s",
                  Narrow(folder.c_str()).c_str(), installed ? "installed: the player's own" : "beside the program",
                  Narrow(programFolder.c_str()).c_str());
  } else {
    // The folder the game was started in still holds score.txt and Log.txt.
    std::snprintf(note, sizeof note, "cannot enter the %s folder (error %lu): playing in the working folder",
                  installed ? "player's" : "program's", GetLastError());
  }
}

const char* GameFolderNote() { return note; }

std::FILE* OpenGameFile(const char* path) {
  std::wstring wide = Widen(path);
  if (wide.empty()) {
    errno = ENOENT;
    return nullptr;
  }
  if (!IsAbsolute(wide) && !programFolder.empty()) wide = programFolder + L"\\" + wide;
  return _wfopen(wide.c_str(), L"rb");
}

// The face the zip and the installer ship beside the program, else a Japanese face of Windows'.
bool FontFace(char* path, int size, int* index) {
  *index = 0;
  wchar_t windows[MAX_PATH] = L"C:\\Windows";
  GetWindowsDirectoryW(windows, MAX_PATH);
  std::string fonts = Narrow(windows) + "\\Fonts\\";
  const std::string candidates[] = {"font/punyura-gothic.ttf", fonts + "YuGothM.ttc", fonts + "msgothic.ttc",
                                    fonts + "meiryo.ttc"};
  for (const std::string& candidate : candidates) {
    std::FILE* file = OpenGameFile(candidate.c_str());
    if (file == nullptr) continue;
    std::fclose(file);
    if (std::snprintf(path, static_cast<size_t>(size), "%s", candidate.c_str()) >= size) continue;
    if (&candidate != &candidates[0]) WriteLog("no face beside the program: drawing the texts with %s", path);
    return true;
  }
  return false;
}

int TestSetting(const char* name, char* value, int size) { return EnvironmentTestSetting(name, value, size); }
