#pragma once
// Runs a command in a pseudo-terminal, as a user's terminal would run it.

#include <string>
#include <sys/types.h>

class PtyRun {
public:
  // Starts `/bin/sh -c script` in `folder` on a new pseudo-terminal in its
  // usual cooked mode, with the C locale (UTF-8 output).
  PtyRun(const std::string& folder, const std::string& script);
  ~PtyRun();
  PtyRun(const PtyRun&) = delete;
  PtyRun& operator=(const PtyRun&) = delete;

  void send(const std::string& keys);

  // Writes all of `keys` while reading what comes back, so that neither
  // side waits on a full buffer; false when the terminal did not take them
  // in time or was closed.
  bool send_all(const std::string& keys, int timeout_ms);

  // Reads until nothing arrives for `quiet_ms`; false when output still
  // flows after `timeout_ms`.
  bool read_until_quiet(int quiet_ms, int timeout_ms);

  // Closes the terminal as closing its window does: a hang-up.
  void hang_up();

  // Reads until the output so far ends with `tail` or the time passes;
  // returns whether it did.
  bool read_until(const std::string& tail, int timeout_ms = 5000);

  // Everything read so far, and clears it.
  std::string take();

  // The exit code of the script (128 + n when signal n ended it, as a shell
  // shows it), -1 when it did not end in time.
  int wait(int timeout_ms = 5000);

  pid_t pid() const { return pid_; }

private:
  bool read_some(int timeout_ms);

  int master_ = -1;
  pid_t pid_ = -1;
  std::string output_;
};

// A screen as a terminal shows it: every line feed comes out as CR LF.
inline std::string at_terminal(const std::string& screen) {
  std::string out;
  for (char c : screen) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// The pid of a child of `parent` (the program a script started), or -1.
pid_t child_of(pid_t parent, int timeout_ms = 3000);
