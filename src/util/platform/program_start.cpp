#include "util/platform/program_start.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "util/file_names.h"
#include "util/strings.h"

extern char** environ;

namespace vrk1::platform {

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
  if (words.size() == 1 && Upper(words[0]).ends_with(".BAT")) {
    return {"/bin/sh", words[0]};
  }
  return words;
}

int StartDetached(const std::vector<std::string>& args) {
  if (args.empty() || args[0].empty()) return ENOENT;
  // Program names, options and file names are OEM texts; the started program reads UTF-8.
  std::vector<std::string> words;
  for (const std::string& a : args) words.push_back(FileSystemName(a));
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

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
    const int result = posix_spawnp(&program, argv[0], &files, &attributes, argv.data(), environ);
    (void)!write(fds[1], &result, sizeof result);
    _exit(0);
  }
  close(fds[1]);
  int result = 0;
  ssize_t got = 0;
  do {
    got = read(fds[0], &result, sizeof result);
  } while (got < 0 && errno == EINTR);
  close(fds[0]);
  int status = 0;
  while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  return got == static_cast<ssize_t>(sizeof result) ? result : ECHILD;
}

}  // namespace vrk1::platform
