#include "help/printer_port.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "util/code_pages.h"
#include "util/platform/program_start.h"

extern char** environ;

namespace vrk1 {
namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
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

std::string Reason(int error) {
  return Utf8ToCp850(std::strerror(error));
}

// Writes all bytes; a reader that went away is an error, not a signal.
int WriteAll(int fd, std::string_view bytes, bool socket) {
  while (!bytes.empty()) {
    const ssize_t n = socket ? send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL)
                             : write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

std::string WriteToDevice(const std::string& path, std::string_view bytes) {
  Descriptor fd(open(path.c_str(), O_WRONLY | O_CLOEXEC));
  if (fd.Get() < 0) return path + ": " + Reason(errno);
  if (const int error = WriteAll(fd.Get(), bytes, false)) return path + ": " + Reason(error);
  return {};
}

std::string RunWithInput(const std::vector<std::string>& args, std::string_view bytes) {
  // A socket rather than a pipe: sending with MSG_NOSIGNAL reports a command that ended
  // early without a SIGPIPE ending the program.
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return Reason(errno);
  Descriptor ours(fds[0]), theirs(fds[1]);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, theirs.Get(), 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  theirs.Reset();
  if (spawned != 0) return args[0] + ": " + Reason(spawned);
  const int written = WriteAll(ours.Get(), bytes, true);
  ours.Reset();
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (written != 0) return args[0] + ": " + Reason(written);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return args[0] + ": Exit-Code " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  return {};
}

}  // namespace

std::string SendToPrinterPort(const std::string& command, std::string_view bytes) {
  const std::string utf8 = Cp850ToUtf8(command);
  if (!utf8.empty() && utf8.front() == '/' && utf8.find(' ') == std::string::npos) {
    return WriteToDevice(utf8, bytes);
  }
  const std::vector<std::string> args = platform::SplitCommandLine(utf8);
  if (args.empty()) return Utf8ToCp850("kein Druckbefehl eingestellt");
  return RunWithInput(args, bytes);
}

}  // namespace vrk1
