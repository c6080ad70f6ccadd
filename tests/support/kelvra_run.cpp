#include "support/kelvra_run.h"

#include <fcntl.h>
#include <iconv.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

// POSIX has the program declare environ; glibc declares it too, with _GNU_SOURCE.
extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace fs = std::filesystem;

namespace {

std::string from_environment(const char* name, const std::string& otherwise) {
  const char* value = std::getenv(name);
  return value && *value ? value : otherwise;
}

}  // namespace

// Another build's run folder and program may be named from outside (the
// Windows build's, with Wine as the program's runner).
std::string staged_run_folder() { return from_environment("KELVRA_RUN_FOLDER", KELVRA_RUN_DIR); }
std::string staged_kelvra() { return from_environment("KELVRA_PROGRAM", staged_run_folder() + "/kelvra"); }

KelvraFolder::KelvraFolder() : KelvraFolder(Options{}) {}

KelvraFolder::KelvraFolder(const Options& options) {
  if (options.staged_texts) {
    for (const char* name : {"kvg.kvl", "eng.kvl", "sch.kvl", "PLUG_INS/cpi.kvi"}) {
      fs::create_directories((path() / name).parent_path());
      fs::copy_file(fs::path(staged_run_folder()) / name, path() / name);
    }
  }
  if (options.language) write("kvlg.kvi", options.language);
  if (options.quiet_start) {
    write("dmag.kvi", "");
    write("mtip.kvi", "");
  }
}

void KelvraFolder::write_cp936(const std::string& name, const std::string& utf8) const {
  iconv_t cd = iconv_open("CP936", "UTF-8");
  std::string out(utf8.size() * 2 + 16, '\0');
  char* src = const_cast<char*>(utf8.data());
  size_t left = utf8.size();
  char* dst = out.data();
  size_t room = out.size();
  size_t rc = iconv(cd, &src, &left, &dst, &room);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1)) throw std::runtime_error("not convertible to CP936: " + utf8);
  out.resize(out.size() - room);
  write(name, out);
}

namespace {

std::vector<char*> c_strings(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

std::vector<std::string> child_environment(const KelvraFolder::RunOptions& setup) {
  const std::string& path_prefix = setup.path_prefix;
  std::vector<std::string> env;
  std::string asan_options = "ASAN_OPTIONS=verify_asan_link_order=0";  // faketime preloads itself
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    if (entry.rfind("LANG=", 0) == 0 || entry.rfind("LC_", 0) == 0) continue;
    if (entry.rfind("NO_COLOR=", 0) == 0 || entry.rfind("TERM=", 0) == 0) continue;
    if (entry.rfind("PATH=", 0) == 0 && !path_prefix.empty())
      entry = "PATH=" + path_prefix + ":" + entry.substr(5);
    if (entry.rfind("ASAN_OPTIONS=", 0) == 0) {
      asan_options += ":" + entry.substr(13);  // the caller's options, ours first
      continue;
    }
    env.push_back(entry);
  }
  // The program then writes UTF-8. A test's own locale names leave the
  // codeset alone and set the language.
  bool own_locale = std::any_of(setup.env.begin(), setup.env.end(), [](const std::string& entry) {
    return entry.rfind("LANG=", 0) == 0 || entry.rfind("LC_", 0) == 0;
  });
  env.push_back(own_locale ? "LC_CTYPE=C" : "LC_ALL=C");
  env.push_back(asan_options);
  env.insert(env.end(), setup.env.begin(), setup.env.end());
  return env;
}

}  // namespace

RunResult KelvraFolder::run(const std::string& input, const RunOptions& setup) const {
  return run_program(staged_kelvra(), input, setup);
}

RunResult KelvraFolder::run_program(const std::string& program, const std::string& input,
                                    const RunOptions& setup) const {
  std::vector<std::string> argv = setup.wrapper;
  if (setup.stack_kb > 0)
    argv.insert(argv.end(),
                {"/bin/sh", "-c", "ulimit -s " + std::to_string(setup.stack_kb) + " && exec \"$0\" \"$@\""});
  if (!setup.date.empty()) {
    for (std::string part : {"/usr/bin/faketime", "-f"}) argv.push_back(part);
    argv.push_back("@" + setup.date);
  }
  std::string runner = from_environment("KELVRA_PROGRAM_RUNNER", "");
  if (!runner.empty() && program == staged_kelvra()) argv.push_back(runner);
  argv.push_back(program);
  argv.insert(argv.end(), setup.args.begin(), setup.args.end());
  std::vector<std::string> env = child_environment(setup);

  int in_pipe[2], out_pipe[2];
  if (pipe2(in_pipe, O_CLOEXEC) != 0 || pipe2(out_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  // Never block on a full input pipe while the program waits for its output
  // to be read.
  fcntl(in_pipe[1], F_SETFL, O_NONBLOCK);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in_pipe[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
  posix_spawn_file_actions_addchdir_np(&actions, path().c_str());
  if (!setup.stderr_file.empty())
    posix_spawn_file_actions_addopen(&actions, 2, file(setup.stderr_file).c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid;
  auto c_argv = c_strings(argv);
  auto c_env = c_strings(env);
  // A group of its own, so a timeout ends what a wrapper (faketime, strace)
  // started too, and leaves nothing running on.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  int rc = posix_spawn(&pid, c_argv[0], &actions, &attributes, c_argv.data(), c_env.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(in_pipe[0]);
  close(out_pipe[1]);
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);

  signal(SIGPIPE, SIG_IGN);
  RunResult result;
  std::size_t written = 0;
  int to_child = in_pipe[1];
  if (input.empty()) close(to_child), to_child = -1;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(setup.timeout_seconds);
  bool timed_out = false;
  for (;;) {
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {to_child, POLLOUT, 0}};
    int wait_ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
            .count());
    if (wait_ms <= 0 || poll(fds, to_child >= 0 ? 2 : 1, wait_ms) == 0) {
      timed_out = true;
      break;
    }
    if (to_child >= 0 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t n = ::write(to_child, input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      if ((n < 0 && errno != EAGAIN) || written == input.size()) close(to_child), to_child = -1;
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char chunk[65536];
      ssize_t n = ::read(out_pipe[0], chunk, sizeof chunk);
      if (n <= 0) break;
      result.output.append(chunk, static_cast<std::size_t>(n));
    }
  }
  if (to_child >= 0) close(to_child);
  close(out_pipe[0]);
  if (timed_out) kill(-pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  result.timed_out = timed_out;
  if (!timed_out && WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (!timed_out && WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}
