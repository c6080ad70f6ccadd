#pragma once
// An xdg-open of the tests' own, put first on PATH in place of the desktop's,
// and reading what a detached program left behind.

#include "support/test_folder.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

// Writes `bin/xdg-open` in `folder`: it records each argument it gets, one a
// line, in the folder's file `log` (nothing when `log` is empty), runs the
// shell lines `extra` and ends with `status`. A record is written beside the
// log and renamed onto it, so a log that exists is whole.
inline void write_opener(const TestFolder& folder, int status, const std::string& log = "opened.txt",
                         const std::string& extra = "") {
  std::string record;
  if (!log.empty()) {
    const std::string path = "'" + folder.file(log) + "'";
    record = "{ cat " + path + " 2>/dev/null; printf '%s\\n' \"$@\"; } > " + path + ".$$\nmv -f " + path +
             ".$$ " + path + "\n";
  }
  folder.write("bin/xdg-open", "#!/bin/sh\n" + record + extra + "exit " + std::to_string(status) + "\n");
  std::filesystem::permissions(folder.path() / "bin/xdg-open", std::filesystem::perms::owner_all);
}

// The content of the folder's file `name` once it exists, or "" after 5 s.
// The file must be put in place whole (renamed), as the opener's log is.
inline std::string read_once_made(const TestFolder& folder, const std::string& name) {
  for (int i = 0; i < 250 && !std::filesystem::exists(folder.path() / name); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return folder.read(name);
}
