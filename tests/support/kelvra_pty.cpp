#include "support/kelvra_pty.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

PtyRun::PtyRun(const std::string& folder, const std::string& script) {
  termios mode{};
  cfmakeraw(&mode);
  mode.c_iflag = ICRNL | IXON;
  mode.c_oflag = OPOST | ONLCR;
  mode.c_cflag = CS8 | CREAD;
  mode.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | IEXTEN;
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VINTR] = 3;
  mode.c_cc[VQUIT] = 28;  // Ctrl+backslash
  mode.c_cc[VERASE] = 127;
  mode.c_cc[VEOF] = 4;     // Ctrl+D
  mode.c_cc[VSTART] = 17;  // Ctrl+Q
  mode.c_cc[VSTOP] = 19;   // Ctrl+S
  winsize size{40, 100, 0, 0};
  pid_ = forkpty(&master_, nullptr, &mode, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty");
  if (pid_ == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    setenv("LC_ALL", "C", 1);
    unsetenv("LANG");
    // A terminal that takes escape sequences, with colours, whatever the
    // tester's own settings.
    setenv("TERM", "xterm", 1);
    unsetenv("NO_COLOR");
    execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
}

PtyRun::~PtyRun() {
  if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

void PtyRun::send(const std::string& keys) {
  if (::write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
    throw std::runtime_error("write to terminal");
}

bool PtyRun::send_all(const std::string& keys, int timeout_ms) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  std::size_t written = 0;
  int flags = fcntl(master_, F_GETFL);
  fcntl(master_, F_SETFL, flags | O_NONBLOCK);
  struct Restore {
    int fd, flags;
    ~Restore() { fcntl(fd, F_SETFL, flags); }
  } restore{master_, flags};
  while (written < keys.size()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    pollfd fd{master_, POLLIN | POLLOUT, 0};
    if (poll(&fd, 1, 100) <= 0) continue;
    if (fd.revents & POLLIN) read_some(0);
    if (fd.revents & (POLLERR | POLLHUP)) return false;
    if (fd.revents & POLLOUT) {
      // A few bytes at a time: the terminal's input queue is small.
      std::size_t chunk = std::min<std::size_t>(keys.size() - written, 256);
      ssize_t n = ::write(master_, keys.data() + written, chunk);
      if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
      if (n > 0) written += static_cast<std::size_t>(n);
    }
  }
  return true;
}

bool PtyRun::read_until_quiet(int quiet_ms, int timeout_ms) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (read_some(quiet_ms)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
  }
  return true;
}

void PtyRun::hang_up() {
  if (master_ >= 0) close(master_);
  master_ = -1;
}

// Reads what arrives within `timeout_ms`; false when nothing did.
bool PtyRun::read_some(int timeout_ms) {
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, timeout_ms) <= 0) return false;
  char chunk[4096];
  ssize_t n = ::read(master_, chunk, sizeof chunk);
  if (n <= 0) return false;
  output_.append(chunk, static_cast<std::size_t>(n));
  return true;
}

bool PtyRun::read_until(const std::string& tail, int timeout_ms) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    if (output_.size() >= tail.size() &&
        output_.compare(output_.size() - tail.size(), tail.size(), tail) == 0)
      return true;
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
            .count();
    if (left <= 0 || !read_some(static_cast<int>(left))) return false;
  }
}

std::string PtyRun::take() {
  std::string taken;
  taken.swap(output_);
  return taken;
}

int PtyRun::wait(int timeout_ms) {
  for (int waited = 0; waited <= timeout_ms; waited += 10) {
    while (read_some(0)) {}
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

pid_t child_of(pid_t parent, int timeout_ms) {
  for (int waited = 0; waited <= timeout_ms; waited += 10) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      std::ifstream stat(entry.path() / "stat");
      std::string pid, name, state;
      pid_t ppid = 0;
      if (stat >> pid >> name >> state >> ppid && ppid == parent) return static_cast<pid_t>(std::stol(pid));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}
