#include "output/external_programs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "util/code_pages.h"
#include "util/file_names.h"
#include "util/platform/file_io.h"
#include "util/platform/program_start.h"

extern char** environ;

namespace vrk1 {

namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

bool FoundOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "/usr/bin:/bin";
  while (!folders.empty()) {
    const size_t colon = folders.find(':');
    const std::string folder(folders.substr(0, colon));
    if (!folder.empty() && IsExecutableFile(folder + "/" + name)) return true;
    if (colon == std::string_view::npos) break;
    folders.remove_prefix(colon + 1);
  }
  return false;
}

std::string WriteToDevice(const std::string& device, const std::string& file) {
  const auto bytes = platform::ReadWholeFile(file);
  if (!bytes) return file + " not found !";
  const int fd = ::open(device.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return Utf8ToCp850(device) + ": " + std::strerror(errno);
  std::string_view rest = *bytes;
  while (!rest.empty()) {
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const std::string message = Utf8ToCp850(device) + ": " + std::strerror(errno);
      ::close(fd);
      return message;
    }
    rest.remove_prefix(static_cast<size_t>(n));
  }
  ::close(fd);
  return "";
}

}  // namespace

bool ProgramIsThere(std::string_view commandLine) {
  const std::vector<std::string> words = ProgramArguments(commandLine);
  if (words.empty()) return false;
  if (words[0].find('/') != std::string::npos) return IsExecutableFile(words[0]);
  return FoundOnPath(words[0]);
}

std::vector<std::string> ProgramArguments(std::string_view commandLine) {
  std::vector<std::string> words = platform::CommandArguments(commandLine);
  for (std::string& word : words) word = FileSystemName(word);
  return words;
}

std::string RawPrint(const std::string& command, const std::string& file) {
  const std::vector<std::string> args = ProgramArguments(command);
  if (args.empty()) return "Kein Druckbefehl konfiguriert";
  if (args.size() == 1 && args[0].find('/') != std::string::npos && !IsExecutableFile(args[0])) {
    return WriteToDevice(args[0], file);
  }
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  const std::string input = FileSystemName(file);
  posix_spawn_file_actions_addopen(&files, 0, input.c_str(), O_RDONLY, 0);
  pid_t child = 0;
  const int error = posix_spawnp(&child, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (error != 0) return Utf8ToCp850(args[0]) + " not found";
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  return "Druckbefehl " + Utf8ToCp850(command) + " ist fehlgeschlagen (" +
         std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
}

}  // namespace vrk1
