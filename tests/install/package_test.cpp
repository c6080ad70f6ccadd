// The Debian package: what it declares, what it holds, and that it installs,
// runs and removes cleanly (in a throw-away root, so nothing needs root).

#include "support/kelvra_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// What a shell command prints; an empty string when it fails.
std::string capture(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char chunk[4096];
  for (std::size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.append(chunk, n);
  return pclose(pipe) == 0 ? out : "";
}

// The package that the test DebianPackage.Make made.
struct Package {
  Package() {
    for (const auto& entry : fs::directory_iterator(KELVRA_PACKAGE_DIR))
      if (entry.path().extension() == ".deb") file = entry.path().string();
  }
  std::string field(const std::string& name) const {
    std::string value = capture("dpkg-deb --field '" + file + "' " + name);
    return value.empty() ? value : value.substr(0, value.size() - 1);
  }
  std::string file;
};

const char* const packaged_files[] = {
    "/usr/bin/kelvra",
    "/usr/lib/kelvra/PLUG_INS/Amorel",
    "/usr/lib/kelvra/PLUG_INS/Chemora",
    "/usr/lib/kelvra/PLUG_INS/Pendro",
    "/usr/lib/kelvra/kelvra",
    "/usr/share/applications/kelvra-amorel.desktop",
    "/usr/share/applications/kelvra-chemora.desktop",
    "/usr/share/applications/kelvra-pendro.desktop",
    "/usr/share/applications/kelvra.desktop",
    "/usr/share/doc/kelvra/changelog.gz",
    "/usr/share/doc/kelvra/copyright",
    "/usr/share/icons/hicolor/scalable/apps/kelvra-amorel.svg",
    "/usr/share/icons/hicolor/scalable/apps/kelvra-chemora.svg",
    "/usr/share/icons/hicolor/scalable/apps/kelvra-pendro.svg",
    "/usr/share/icons/hicolor/scalable/apps/kelvra.svg",
    "/usr/share/kelvra/cpi.kvi",
    "/usr/share/kelvra/eng.kvl",
    "/usr/share/kelvra/help.chm",
    "/usr/share/kelvra/kvg.kvl",
    "/usr/share/kelvra/sch.kvl",
    "/usr/share/lintian/overrides/kelvra",
    "/usr/share/man/man1/kelvra.1.gz",
};

TEST(DebianPackage, DeclaresWhatKelvraNeedsAndHoldsOnlyTheProgramsAndTheirFiles) {
  Package package;
  ASSERT_FALSE(package.file.empty()) << "cpack made no package";
  EXPECT_EQ(package.field("Package"), "kelvra");
  EXPECT_EQ(package.field("Section"), "math");
  EXPECT_EQ(package.field("Suggests"), "xchm");
  std::string depends = package.field("Depends");
  for (const char* needed : {"fonts-noto-cjk | fonts-wqy-microhei", "xdg-utils", "libqt6widgets6", "libc6"})
    EXPECT_NE(depends.find(needed), std::string::npos) << needed << " in " << depends;

  // The regular files of the package, by path: no tests, no benchmarks, no build leftovers.
  std::istringstream listing(capture("dpkg-deb --contents '" + package.file + "'"));
  std::string files;
  for (std::string line; std::getline(listing, line);)
    if (line[0] == '-') files += line.substr(line.find("./") + 1) + "\n";
  std::string expected;
  for (const char* path : packaged_files) expected += std::string(path) + "\n";
  EXPECT_EQ(files, expected);
}

TEST(DebianPackage, InstallsRunsAndRemovesCleanly) {
  Package package;
  ASSERT_FALSE(package.file.empty()) << "cpack made no package";
  TestFolder root;
  fs::create_directories(root.path() / "var/lib/dpkg/info");
  fs::create_directories(root.path() / "var/lib/dpkg/updates");
  root.write("var/lib/dpkg/status", "");
  // The root holds none of the dependencies; dpkg looks for its helpers in sbin.
  std::string dpkg = "env PATH=/usr/sbin:/sbin:\"$PATH\" dpkg --root='" + root.path().string() +
                     "' --log=/dev/null --force-not-root ";
  ASSERT_NE(capture(dpkg + "--force-depends -i '" + package.file + "' 2>/dev/null"), "");
  for (const char* path : packaged_files) EXPECT_TRUE(fs::is_regular_file(root.path() / (path + 1))) << path;

  // The installed launcher finds its programs in the root it was unpacked to.
  TestFolder home;
  setenv("HOME", home.path().c_str(), 1);
  KelvraFolder start(KelvraFolder::Options{false, nullptr, false});
  RunResult r = start.run_program((root.path() / "usr/bin/kelvra").string(), "sdlaq", {});
  unsetenv("HOME");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(home.read(".local/share/kelvra/kvlg.kvi"), "10002");

  ASSERT_NE(capture(dpkg + "-r kelvra"), "");
  std::string left;
  for (const auto& entry : fs::recursive_directory_iterator(root.path()))
    if (entry.path().string().find("/var/lib/dpkg") == std::string::npos) left += entry.path().string() + "\n";
  EXPECT_EQ(left, (root.path() / "var\n").string() + (root.path() / "var/lib\n").string());
}

}  // namespace
