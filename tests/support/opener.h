#pragma once
// An xdg-open of the tests' own, put first on PATH in place of the desktop's,
// and reading what a detached program left behind.

#include "support/test_folder.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

// Writes `bin/xdg-open` in `folder`: it adds each argument it gets, one a
// line, to the folder's file `log` (nothing when `log` is empty), runs the
// shell lines `extra` and ends with `status`. (No file is written beside
// and renamed: an opener still running when the test ends would have a file
// vanish under the removal of the folder.)
inline void write_opener(const TestFolder& folder, int status, const std::string& log = "opened.txt",
                         const std::string& extra = "") {
  const std::string record = log.empty() ? "" : "printf '%s\\n' \"$@\" >> '" + folder.file(log) + "'\n";
  folder.write("bin/xdg-open", "#!/bin/sh\n" + record + extra + "exit " + std::to_string(status) + "\n");
  std::filesystem::permissions(folder.path() / "bin/xdg-open", std::filesystem::perms::owner_all);
}

// The content of the folder's file `name` once it is written: it exists
// and ends with a line feed, as every note the tests' programs write does.
// What there is after 5 s otherwise.
inline std::string read_once_made(const TestFolder& folder, const std::string& name) {
  std::string content;
  for (int i = 0; i < 250; ++i) {
    content = folder.read(name);
    if (!content.empty() && content.back() == '\n') break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return content;
}
