// The Debian packages built from debian/: what they declare, what they hold,
// that two builds are the same, and that they install, run, upgrade (from
// the single package of 13.1+sp2 too) and remove cleanly, in throw-away
// roots, so nothing needs root.

#include "support/kelvra_run.h"

#include <gtest/gtest.h>

#include "kelvra_plugin_names.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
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

// The files of a folder that the package builds made (by DebianPackage.Make)
// whose names end in `ending`, sorted.
std::vector<fs::path> built(const std::string& ending, const char* folder = KELVRA_PACKAGE_DIR) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
      found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// A binary package that the package build made, by its name.
struct Package {
  explicit Package(const std::string& name) {
    for (const fs::path& deb : built(".deb"))
      if (deb.filename().string().rfind(name + "_", 0) == 0) file = deb.string();
  }
  std::string field(const std::string& name) const {
    std::string value = capture("dpkg-deb --field '" + file + "' " + name);
    return value.empty() ? value : value.substr(0, value.size() - 1);
  }
  // The regular files it holds, by path, one a line.
  std::string files() const {
    std::istringstream listing(capture("dpkg-deb --contents '" + file + "'"));
    std::string out;
    for (std::string line; std::getline(listing, line);)
      if (line[0] == '-') out += line.substr(line.find("./") + 1) + "\n";
    return out;
  }
  std::string file;
};

// `paths` sorted, one a line, as dpkg-deb lists a package.
std::string lines(std::vector<std::string> paths) {
  std::sort(paths.begin(), paths.end());
  std::string out;
  for (const std::string& path : paths) out += path + "\n";
  return out;
}

// A package's files: `fixed` and, for each of `entries`, its desktop entry,
// its icons (scalable and PNGs) and its AppStream metainfo.
std::vector<std::string> package_files(std::vector<std::string> fixed,
                                       const std::vector<std::string>& entries) {
  for (const std::string& entry : entries) {
    std::string program = entry == "kelvra" ? entry : entry.substr(7);
    fixed.push_back("/usr/share/applications/" + entry + ".desktop");
    fixed.push_back("/usr/share/icons/hicolor/scalable/apps/" + entry + ".svg");
    for (const char* size : {"16", "24", "32", "48", "64", "128", "256"})
      fixed.push_back("/usr/share/icons/hicolor/" + std::string(size) + "x" + size + "/apps/" + entry +
                      ".png");
    fixed.push_back("/usr/share/metainfo/org.kelvra." + program + ".metainfo.xml");
  }
  return fixed;
}

const std::vector<std::string> console_files = package_files(
    {
        "/usr/bin/kelvra",
        "/usr/lib/kelvra/kelvra",
        "/usr/share/doc/kelvra/changelog.Debian.gz",
        "/usr/share/doc/kelvra/copyright",
        "/usr/share/kelvra/cpi.kvi",
        "/usr/share/kelvra/eng.kvl",
        "/usr/share/kelvra/help.chm",
        "/usr/share/kelvra/kvg.kvl",
        "/usr/share/kelvra/sch.kvl",
        "/usr/share/lintian/overrides/kelvra",
        "/usr/share/man/man1/kelvra.1.gz",
    },
    {"kelvra"});

// The plug-ins' package: each declared plug-in's program and entry.
std::vector<std::string> plugin_package_files() {
  std::vector<std::string> fixed = {
      "/usr/share/doc/kelvra-plugins/changelog.Debian.gz",
      "/usr/share/doc/kelvra-plugins/copyright",
      "/usr/share/lintian/overrides/kelvra-plugins",
  };
  std::vector<std::string> entries;
  for (const char* name : kelvra_plugin_names) {
    fixed.push_back(std::string("/usr/lib/kelvra/PLUG_INS/") + name);
    entries.push_back(kelvra_plugin_entry(name));
  }
  return package_files(fixed, entries);
}
const std::vector<std::string> plugin_files = plugin_package_files();

TEST(DebianPackage, TheConsoleNeedsOnlyWhatItLinksAndThePlugInsBringTheirOwn) {
  Package console("kelvra");
  Package plugins("kelvra-plugins");
  ASSERT_FALSE(console.file.empty() || plugins.file.empty()) << "the package build made no packages";
  std::string arch = capture("dpkg --print-architecture");
  EXPECT_EQ(fs::path(console.file).filename(),
            "kelvra_" KELVRA_PACKAGE_VERSION "_" + arch.substr(0, arch.size() - 1) + ".deb");
  for (const Package* package : {&console, &plugins}) {
    EXPECT_EQ(package->field("Version"), KELVRA_PACKAGE_VERSION);
    EXPECT_EQ(package->field("Section"), "math");
  }
  std::string depends = console.field("Depends");
  for (const char* needed : {"libc6", "libstdc++6"})
    EXPECT_NE(depends.find(needed), std::string::npos) << needed << " in " << depends;
  for (const char* unneeded : {"qt", "font", "xdg"})
    EXPECT_EQ(depends.find(unneeded), std::string::npos) << unneeded << " in " << depends;
  EXPECT_EQ(console.field("Recommends"), "xdg-utils, kelvra-plugins");
  EXPECT_EQ(console.field("Suggests"), "xchm");

  depends = plugins.field("Depends");
  for (const char* needed : {"kelvra (= " KELVRA_PACKAGE_VERSION ")", "qt6-qpa-plugins", "libqt6widgets6",
                             "fonts-arphic-uming | fonts-noto-cjk | fonts-wqy-microhei"})
    EXPECT_NE(depends.find(needed), std::string::npos) << needed << " in " << depends;
  // It holds the plug-ins that the single package of 13.1+sp2 held. Its
  // exact Depends on kelvra keeps it from being set up beside that package,
  // which a Breaks would also do, but then `dpkg -i kelvra-plugins_*.deb
  // kelvra_*.deb` would refuse to go on without --auto-deconfigure.
  EXPECT_EQ(plugins.field("Replaces"), "kelvra (<< 13.1.2)");
  EXPECT_EQ(plugins.field("Breaks"), "");

  // No tests, no benchmarks, no build leftovers.
  EXPECT_EQ(console.files(), lines(console_files));
  EXPECT_EQ(plugins.files(), lines(plugin_files));
}

// The .changes names the source package (.dsc) and the binary packages.
TEST(DebianPackage, LintianFindsNoErrorsOrWarnings) {
  std::vector<fs::path> changes = built(".changes");
  ASSERT_EQ(changes.size(), 1u) << "the package build made no .changes";
  std::string listed = capture("grep -c '\\.\\(dsc\\|deb\\)$' '" + changes[0].string() + "'");
  EXPECT_NE(listed, "") << "the .changes names no .dsc or .deb";
  std::string report = capture("lintian --fail-on none '" + changes[0].string() + "' 2>&1 && echo checked");
  ASSERT_NE(report, "") << "lintian did not run";
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);)
    EXPECT_FALSE(line.rfind("E: ", 0) == 0 || line.rfind("W: ", 0) == 0) << line;
}

TEST(DebianPackage, DesktopEntriesValidate) {
  std::vector<std::string> entries = {"kelvra"};
  for (const char* name : kelvra_plugin_names) entries.push_back(kelvra_plugin_entry(name));
  for (const std::string& entry : entries) {
    std::string path = std::string(KELVRA_SOURCE_DIR) + "/packaging/" + entry + ".desktop";
    EXPECT_EQ(capture("desktop-file-validate '" + path + "' 2>&1 && echo valid"), "valid\n") << entry;
  }
}

// The packages unpacked together, as software centres see an installed
// system: each metainfo with its desktop entry and icons.
TEST(DebianPackage, AppStreamFindsEachProgramWithItsEntryAndIcons) {
  Package console("kelvra");
  Package plugins("kelvra-plugins");
  ASSERT_FALSE(console.file.empty() || plugins.file.empty()) << "the package build made no packages";
  TestFolder tree;
  std::string root = "'" + tree.path().string() + "'";
  std::string report =
      capture("dpkg-deb -x '" + console.file + "' " + root + " && dpkg-deb -x '" + plugins.file + "' " +
              root + " && appstreamcli validate-tree --pedantic --no-net " + root + " 2>&1");
  EXPECT_NE(report.find("Validation was successful"), std::string::npos) << report;
  EXPECT_EQ(report.find('\n'), report.size() - 1) << report;  // one line: no findings
}

// A throw-away root that dpkg installs into; it holds none of the packages'
// dependencies, as an install with --no-install-recommends needs none beyond them.
struct DpkgRoot {
  DpkgRoot() {
    fs::create_directories(root.path() / "var/lib/dpkg/info");
    fs::create_directories(root.path() / "var/lib/dpkg/updates");
    root.write("var/lib/dpkg/status", "");
  }
  // dpkg with `words`; its output, empty when it fails. dpkg looks for its helpers in sbin.
  std::string dpkg(const std::string& words) const {
    return capture("env PATH=/usr/sbin:/sbin:\"$PATH\" dpkg --root='" + root.path().string() +
                   "' --log=/dev/null --force-not-root --force-depends " + words + " 2>/dev/null");
  }
  // Runs the installed launcher as a user with its own home folder.
  RunResult run(const std::string& input) const {
    setenv("HOME", home.path().c_str(), 1);
    RunResult r = start.run_program((root.path() / "usr/bin/kelvra").string(), input, {});
    unsetenv("HOME");
    return r;
  }
  TestFolder root;
  TestFolder home;
  KelvraFolder start{KelvraFolder::Options{false, nullptr, false}};
};

// `package` rebuilt at a later Debian revision, with `edit` run in its unpacked folder.
std::string repacked(const Package& package, const TestFolder& scratch, const std::string& edit) {
  std::string folder = (scratch.path() / fs::path(package.file).stem()).string();
  std::string file = folder + ".deb";
  capture("dpkg-deb -R '" + package.file + "' '" + folder + "' && cd '" + folder + "' && " +
          "sed -i 's/^Version: .*/Version: " KELVRA_PACKAGE_VERSION
          "+1/; s/(= [^)]*)/(= " KELVRA_PACKAGE_VERSION "+1)/' DEBIAN/control && " +
          edit + " && cd / && dpkg-deb -b '" + folder + "' '" + file + "' && echo ok");
  return file;
}

TEST(DebianPackage, InstallsRunsUpgradesKeepingTheUsersFilesAndRemovesCleanly) {
  Package console("kelvra");
  Package plugins("kelvra-plugins");
  ASSERT_FALSE(console.file.empty() || plugins.file.empty()) << "the package build made no packages";
  DpkgRoot root;
  ASSERT_NE(root.dpkg("-i '" + console.file + "'"), "");
  for (const std::string& path : console_files)
    EXPECT_TRUE(fs::is_regular_file(root.root.path() / path.substr(1))) << path;
  // The console alone: started as a user, its plug-in screen lists nothing.
  RunResult r = root.run("sdlauzq");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.output.find(" No plug-ins"), std::string::npos);
  EXPECT_EQ(root.home.read(".local/state/kelvra/kvlg.kvi"), "10002");

  ASSERT_NE(root.dpkg("-i '" + plugins.file + "'"), "");
  for (const std::string& path : plugin_files)
    EXPECT_TRUE(fs::is_regular_file(root.root.path() / path.substr(1))) << path;
  r = root.run("uzq");
  EXPECT_NE(r.output.find("A: Amorel"), std::string::npos);
  std::string list =
      root.home.read(".local/state/kelvra/PLUG_INS/cpi.kvi") + "[9]\nName=Mine\nFile=PLUG_INS/Pendro\n";
  root.home.write(".local/state/kelvra/PLUG_INS/cpi.kvi", list);

  // An upgrade with a new menu title replaces the shipped files and keeps the user's.
  TestFolder scratch;
  std::string newer_console =
      repacked(console, scratch, "printf '[Menu]\\n2014=Upgraded\\n' > usr/share/kelvra/eng.kvl");
  std::string newer_plugins = repacked(plugins, scratch, "true");
  ASSERT_NE(root.dpkg("-i '" + newer_console + "' '" + newer_plugins + "'"), "");
  r = root.run("q");
  EXPECT_NE(r.output.find(" Upgraded"), std::string::npos) << r.output;
  EXPECT_EQ(root.home.read(".local/state/kelvra/kvlg.kvi"), "10002");
  EXPECT_EQ(root.home.read(".local/state/kelvra/PLUG_INS/cpi.kvi"), list);
  EXPECT_NE(root.dpkg("-s kelvra").find("Version: " KELVRA_PACKAGE_VERSION "+1"), std::string::npos);

  ASSERT_NE(root.dpkg("-r kelvra-plugins kelvra"), "");
  std::string left;
  for (const auto& entry : fs::recursive_directory_iterator(root.root.path()))
    if (entry.path().string().find("/var/lib/dpkg") == std::string::npos)
      left += entry.path().string() + "\n";
  EXPECT_EQ(left, (root.root.path() / "var\n").string() + (root.root.path() / "var/lib\n").string());
}

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// DebianPackage.Make and MakeAgain built the same sources in two folders.
TEST(DebianPackage, TwoBuildsGiveTheSamePackages) {
  std::vector<fs::path> first = built(".deb");
  std::vector<fs::path> again = built(".deb", KELVRA_PACKAGE_AGAIN_DIR);
  ASSERT_EQ(first.size(), again.size());
  ASSERT_GE(first.size(), 2u);
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].filename(), again[i].filename());
    EXPECT_TRUE(contents(first[i]) == contents(again[i])) << first[i].filename() << " differs";
  }
}

// The single package kelvra of 13.1+sp2, made by the stand-in maker that the
// fresh-root check uses too.
std::string old_single_package(const TestFolder& scratch) {
  std::string file = (scratch.path() / "kelvra-13.1+sp2.deb").string();
  capture("'" KELVRA_SOURCE_DIR "/tests/install/old_single_package.sh' '" + file + "' && echo ok");
  return file;
}

TEST(DebianPackage, UpgradesTheSinglePackageOf13_1Sp2InEitherOrder) {
  Package console("kelvra");
  Package plugins("kelvra-plugins");
  ASSERT_FALSE(console.file.empty() || plugins.file.empty()) << "the package build made no packages";
  TestFolder scratch;
  std::string old = old_single_package(scratch);
  ASSERT_TRUE(fs::exists(old));
  for (const auto& order : {console.file + "' '" + plugins.file, plugins.file + "' '" + console.file}) {
    DpkgRoot root;
    ASSERT_NE(root.dpkg("-i '" + old + "'"), "");
    root.home.write(".local/state/kelvra/kvlg.kvi", "10002");
    ASSERT_NE(root.dpkg("-i '" + order + "'"), "") << order;
    for (const char* name : {"kelvra", "kelvra-plugins"})
      EXPECT_NE(root.dpkg("-s " + std::string(name)).find("Version: " KELVRA_PACKAGE_VERSION),
                std::string::npos)
          << name;
    for (const auto* files : {&console_files, &plugin_files})
      for (const std::string& path : *files)
        EXPECT_TRUE(fs::is_regular_file(root.root.path() / path.substr(1))) << path;
    // The language was chosen before: reminder and tips off, then the plug-ins.
    RunResult r = root.run("dlauzq");
    EXPECT_NE(r.output.find("A: Amorel"), std::string::npos) << r.output;
    EXPECT_EQ(root.home.read(".local/state/kelvra/kvlg.kvi"), "10002");
  }
}

}  // namespace
