#include "util/platform/program_start.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "util/platform/file_system_names.h"
#include "util/platform/oem_letters.h"

extern char** environ;

namespace vrk1::platform {
namespace {

// The argv of a program: the words as the file system spells them, ended by nullptr.
class ArgumentVector {
 public:
  explicit ArgumentVector(const std::vector<std::string>& args) {
    for (const std::string& a : args) words_.push_back(FileSystemName(a));
    for (std::string& word : words_) pointers_.push_back(word.data());
    pointers_.push_back(nullptr);
  }
  ArgumentVector(const ArgumentVector&) = delete;
  ArgumentVector& operator=(const ArgumentVector&) = delete;
  const char* Program() const { return pointers_[0]; }
  char* const* Get() const { return pointers_.data(); }

 private:
  std::vector<std::string> words_;
  std::vector<char*> pointers_;
};

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { Reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  void Reset() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// In the intermediate child of StartDetached, so only calls safe after a fork: whether
// the started program ends with an error within kEarlyEndMs (kEndedAtOnce) or not (0).
int WatchForEarlyEnd(pid_t program) {
  constexpr int kPollMs = 20;
  for (int waited = 0; waited < kEarlyEndMs; waited += kPollMs) {
    int status = 0;
    const pid_t done = waitpid(program, &status, WNOHANG);
    if (done == program) return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : kEndedAtOnce;
    if (done < 0 && errno != EINTR) return 0;
    const timespec pause{0, kPollMs * 1000000L};
    nanosleep(&pause, nullptr);
  }
  return 0;
}

// One int from the intermediate child; false when it ended without sending one.
bool ReadResult(int fd, int* result) {
  ssize_t got = 0;
  do {
    got = read(fd, result, sizeof *result);
  } while (got < 0 && errno == EINTR);
  return got == static_cast<ssize_t>(sizeof *result);
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  int quotes = 0;  // double quotes in a row not yet accounted for
  const auto settleQuotes = [&] {
    if (quotes % 3 == 1) quoted = !quoted;  // two in a row open and close an empty text
    quotes = 0;
  };
  for (char c : commandLine) {
    if (c == '"') {
      inWord = true;
      if (++quotes == 3) {
        word.push_back('"');
        quotes = 0;
      }
      continue;
    }
    settleQuotes();
    if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
      continue;
    }
    word.push_back(c);
    inWord = true;
  }
  settleQuotes();
  if (inWord) words.push_back(std::move(word));
  return words;
}

std::vector<std::string> CommandArguments(std::string_view commandLine) {
  std::vector<std::string> words = SplitCommandLine(commandLine);
  if (words.size() == 1 && OemUpper(words[0]).ends_with(".BAT")) {
    return {"/bin/sh", words[0]};
  }
  return words;
}

bool ProgramExists(const std::string& program) {
  const auto executable = [](const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
  };
  const std::string name = FileSystemName(program);
  if (name.find('/') != std::string::npos) return executable(name);
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "/usr/bin:/bin";
  while (!folders.empty()) {
    const size_t colon = folders.find(':');
    const std::string folder(folders.substr(0, colon));
    if (!folder.empty() && executable(folder + "/" + name)) return true;
    if (colon == std::string_view::npos) break;
    folders.remove_prefix(colon + 1);
  }
  return false;
}

int StartDetached(const std::vector<std::string>& args) {
  if (args.empty() || args[0].empty()) return ENOENT;
  ArgumentVector argv(args);

  // An intermediate child starts the program and ends at once, so that the program
  // belongs to init and never stays behind as a zombie of ours; it sends the start's
  // result back through a pipe.
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return errno;
  const pid_t middle = fork();
  if (middle < 0) {
    const int error = errno;
    close(fds[0]);
    close(fds[1]);
    return error;
  }
  if (middle == 0) {
    close(fds[0]);
    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t program = 0;
    const int result =
        posix_spawnp(&program, argv.Program(), &files, &attributes, argv.Get(), environ);
    (void)!write(fds[1], &result, sizeof result);
    if (result == 0) {
      const int ended = WatchForEarlyEnd(program);
      (void)!write(fds[1], &ended, sizeof ended);
    }
    _exit(0);
  }
  close(fds[1]);
  int result = 0;
  const bool started = ReadResult(fds[0], &result);
  // The watch's verdict; a watcher that died before saying counts as a program running.
  int ended = 0;
  if (started && result == 0 && ReadResult(fds[0], &ended)) result = ended;
  close(fds[0]);
  int status = 0;
  while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  return started ? result : ECHILD;
}

ProgramRun RunWithInput(const std::vector<std::string>& args, std::string_view bytes) {
  if (args.empty() || args[0].empty()) return {.startError = ENOENT};
  ArgumentVector argv(args);
  // A socket rather than a pipe: sending with MSG_NOSIGNAL reports a program that ended
  // early without a SIGPIPE.
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return {.startError = errno};
  Descriptor ours(fds[0]), theirs(fds[1]);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, theirs.Get(), 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv.Program(), &files, nullptr, argv.Get(), environ);
  posix_spawn_file_actions_destroy(&files);
  theirs.Reset();
  if (spawned != 0) return {.startError = spawned};
  ProgramRun run;
  while (!bytes.empty()) {
    const ssize_t n = send(ours.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      run.inputError = n < 0 ? errno : EIO;
      break;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  ours.Reset();
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace vrk1::platform
