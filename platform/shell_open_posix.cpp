// The shell's "open" on POSIX. Every target runs in a new session, detached
// from us: an intermediate process starts it, reports through a pipe how the
// start went and ends, leaving it to init, so we never wait for a started
// program and none of them stays behind as our zombie.

#include "platform/shell_open.h"

#include "platform/encoding.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

// POSIX has the program declare environ; glibc declares it too, with _GNU_SOURCE.
extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace {

// How long xdg-open may take to say whether it found a program. An opener
// that is still running then has started one and waits for it to end.
constexpr int opener_wait_ms = 2000;

bool is_executable_file(const std::string& name) {
  struct stat info {};
  return ::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(name.c_str(), X_OK) == 0;
}

int start_error(int error) {
  switch (error) {
    case ENOENT: return shell_file_not_found;
    case ENOTDIR: return shell_path_not_found;
    case EACCES:
    case EPERM: return shell_access_denied;
    case ENOMEM:
    case E2BIG: return shell_out_of_memory;
    case ENOEXEC: return shell_bad_format;
    default: return shell_no_association;
  }
}

// xdg-open's exit status as a shell code: 0 opened, 2 no such file, and
// anything else (no program for it, the program failed) as no association.
int opener_result(int status) {
  if (!WIFEXITED(status)) return shell_no_association;
  if (WEXITSTATUS(status) == 0) return shell_opened;
  return WEXITSTATUS(status) == 2 ? shell_file_not_found : shell_no_association;
}

void write_code(int fd, int code) {
  while (::write(fd, &code, sizeof code) < 0 && errno == EINTR) {}
}

struct Spawn {
  posix_spawnattr_t attributes;
  char* argv[3] = {};
  bool search_path = false;
  bool await_opener = true;  // learn whether xdg-open found a program
};

// In the process that starts the target: start it, report, and end.
[[noreturn]] void start_and_report(Spawn& spawn, int report) {
  pid_t pid;
  int rc = spawn.search_path
               ? posix_spawnp(&pid, spawn.argv[0], nullptr, &spawn.attributes, spawn.argv, environ)
               : posix_spawn(&pid, spawn.argv[0], nullptr, &spawn.attributes, spawn.argv, environ);
  if (rc != 0) {
    write_code(report, spawn.search_path ? shell_no_association : start_error(rc));
    _exit(0);
  }
  if (!spawn.search_path || !spawn.await_opener) {
    write_code(report, shell_opened);
    _exit(0);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  write_code(report, opener_result(status));
  _exit(0);
}

// In the intermediate process: a new session, away from our terminal and its
// signals; streams on /dev/null, so nothing started can write over the
// console screen. A program is left to init as soon as it runs. xdg-open is
// waited for by one more process, so that we need not wait for it ourselves.
[[noreturn]] void run_detached(Spawn& spawn, int report) {
  setsid();
  int null = ::open("/dev/null", O_RDWR);
  for (int fd = 0; fd < 3; ++fd) dup2(null, fd);
  if (null > 2) ::close(null);
  signal(SIGPIPE, SIG_IGN);
  if (!spawn.search_path || !spawn.await_opener || fork() == 0) start_and_report(spawn, report);
  _exit(0);
}

// The started program gets default signal handling and no blocked signals,
// whatever we ignore or block ourselves.
void init_default_signals(posix_spawnattr_t* attributes) {
  posix_spawnattr_init(attributes);
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(attributes, &all);
  posix_spawnattr_setsigmask(attributes, &none);
  posix_spawnattr_setflags(attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
}

// Waits for the report; an opener that keeps running past the wait counts
// as opened.
int read_report(int fd, bool await_opener) {
  pollfd wait{fd, POLLIN, 0};
  int ready;
  do ready = poll(&wait, 1, await_opener ? opener_wait_ms : 10000);
  while (ready < 0 && errno == EINTR);
  if (ready == 0) return shell_opened;
  int code = 0;
  ssize_t n;
  do n = ::read(fd, &code, sizeof code);
  while (n < 0 && errno == EINTR);
  return n == sizeof code ? code : shell_no_association;
}

// The pipe an intermediate process reports through, its ends closed on exec
// so that no started program holds it. Marked after it is made: we are one
// thread, so no other fork can take it meanwhile.
bool report_pipe(int ends[2]) {
  if (::pipe(ends) != 0) return false;
  if (fcntl(ends[0], F_SETFD, FD_CLOEXEC) == 0 && fcntl(ends[1], F_SETFD, FD_CLOEXEC) == 0) return true;
  ::close(ends[0]);
  ::close(ends[1]);
  return false;
}

// Starts `name` as a program, or hands it to xdg-open.
int start(std::string name, bool as_program, bool await_opener) {
  Spawn spawn;
  spawn.await_opener = await_opener;
  std::string opener = "xdg-open";
  if (as_program) {
    spawn.argv[0] = name.data();
  } else {
    // A name that starts with "-" would reach xdg-open as an option.
    if (!name.empty() && name[0] == '-') name = "./" + name;
    spawn.search_path = true;
    spawn.argv[0] = opener.data();
    spawn.argv[1] = name.data();
  }
  init_default_signals(&spawn.attributes);

  int report[2];
  if (!report_pipe(report)) {
    posix_spawnattr_destroy(&spawn.attributes);
    return shell_out_of_memory;
  }
  pid_t middle = fork();
  if (middle == 0) {
    ::close(report[0]);
    run_detached(spawn, report[1]);
  }
  ::close(report[1]);
  int code = shell_out_of_memory;
  if (middle > 0) {
    while (waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {}
    code = read_report(report[0], spawn.search_path && await_opener);
  }
  ::close(report[0]);
  posix_spawnattr_destroy(&spawn.attributes);
  return code;
}

// Whether a Windows file could bear the name. One that none can (the
// default "?Plug_In" of the plug-in list) opens nothing there, while here
// it could name a file that anyone put in our folder.
bool could_name_a_file(const std::string& target) {
  return !target.empty() && target.find_first_of("?*<>|\"") == std::string::npos;
}

// Hands `target` to xdg-open, or, `as_program`, starts it when it is an
// executable file.
int open_target(const char* target, bool as_program, bool await_opener) {
  std::string name = to_terminal().convert_all(target);
  if (!is_address(name) && !could_name_a_file(name)) return shell_file_not_found;
  if (as_program && is_executable_file(name)) {
    int code = start(name, true, await_opener);
    // A file that may be run but is no program, such as a document on a
    // disk that marks every file executable, opens like any document.
    if (code != shell_bad_format) return code;
  }
  return start(name, false, await_opener);
}

}  // namespace

int shell_open(const char* target) { return open_target(target, false, true); }

int shell_start(const char* target) { return open_target(target, false, false); }

int shell_start_program(const char* target) { return open_target(target, true, false); }
