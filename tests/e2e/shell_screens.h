#pragma once
// Small text files for tests of the shell's screens: every text shows as its
// number in angle brackets ("<2029>"), so a screen is checked for which text
// stands where, whatever the wording of the shipped files.

#include "support/kelvra_run.h"
#include "support/opener.h"

#include <string>
#include <vector>

// A section whose texts show as "<number>".
inline std::string tagged_section(const std::string& name, const std::vector<int>& numbers) {
  std::string text = "[" + name + "]\n";
  for (int n : numbers) text += std::to_string(n) + "=<" + std::to_string(n) + ">\n";
  return text;
}

inline std::vector<int> numbers_from(int first, int last) {
  std::vector<int> numbers;
  for (int n = first; n <= last; ++n) numbers.push_back(n);
  return numbers;
}

// The texts of the shell's screens, and a main menu of one line.
inline std::string shell_texts() {
  std::vector<int> plugin = numbers_from(2029, 2031);
  for (int n : numbers_from(2063, 2073)) plugin.push_back(n);
  return "[Menu]\n2013=1\n2014=M\n2015=3\n2016=q\n" + tagged_section("About", numbers_from(2020, 2028)) +
         tagged_section("Plin", plugin) + tagged_section("Help", {2032, 2033}) +
         tagged_section("Updt", {2034, 2035}) +
         tagged_section("File", {2036, 2037, 2038, 2039, 2040, 2042, 2043, 2044, 2045, 2046, 2047}) +
         tagged_section("Tips", numbers_from(2048, 2062));
}

inline const std::string menu_screen = main_menu_screen("M", 3, {"q"});

// A folder with the shell's texts in English (saved) and Chinese, where
// Chinese texts show as "<c2029>".
struct ShellFolder : KelvraFolder {
  explicit ShellFolder(bool quiet_start = true) : KelvraFolder(Options{false, "10002", quiet_start}) {
    write("kvg.kvl", "[Slct]\n2012=sel\n[Advs]\n2011=Ad\n");
    write("eng.kvl", shell_texts());
    std::string chinese = shell_texts();
    for (std::size_t at = 0; (at = chinese.find("=<", at)) != std::string::npos; at += 3)
      chinese.replace(at, 2, "=<c");
    write("sch.kvl", chinese);
  }

  // A recording xdg-open first on PATH: it adds each argument it gets to
  // "opened.txt", prints on its own streams and ends with `status`.
  KelvraFolder::RunOptions with_opener(int status = 0) const {
    write_opener(*this, status, "opened.txt", "echo opener-out; echo opener-err >&2\n");
    KelvraFolder::RunOptions setup;
    setup.path_prefix = file("bin");
    return setup;
  }
};
