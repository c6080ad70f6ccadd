// Every file the program reads, damaged in every way a disk or a user can
// damage it: the program acts as its file's rules say (a file that cannot
// be opened counts as missing), never crashes or hangs, and loses no data.

#include "support/kelvra_run.h"
#include "support/read_only_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <random>

namespace {

namespace fs = std::filesystem;

enum class Damage {
  empty,
  cut_in_character,
  binary,
  huge,
  no_line_ends,
  nul_bytes,
  unreadable,
  folder,
  named_pipe
};

const char* damage_name(Damage d) {
  switch (d) {
    case Damage::empty: return "empty";
    case Damage::cut_in_character: return "cut_in_character";
    case Damage::binary: return "binary";
    case Damage::huge: return "huge";
    case Damage::no_line_ends: return "no_line_ends";
    case Damage::nul_bytes: return "nul_bytes";
    case Damage::unreadable: return "unreadable";
    case Damage::folder: return "folder";
    case Damage::named_pipe: return "named_pipe";
  }
  return "";
}

// The content cut after the first byte of a two-byte CP936 character in its
// second half, or, when it has none there, cut in half and ended with one.
std::string cut_in_character(const std::string& content) {
  for (std::size_t i = content.size() / 2; i < content.size(); ++i)
    if (static_cast<unsigned char>(content[i]) >= 0x81) return content.substr(0, i + 1);
  return content.substr(0, content.size() / 2) + "\xD6";
}

std::string random_bytes(std::size_t size) {
  std::mt19937 random(20050106);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

// A NUL after every "=", or in the middle when there is none.
std::string with_nul_bytes(std::string content) {
  if (content.find('=') == std::string::npos) return content.insert(content.size() / 2, 1, '\0');
  for (std::size_t at = 0; (at = content.find('=', at)) != std::string::npos; at += 2)
    content.insert(at + 1, 1, '\0');
  return content;
}

void apply(Damage damage, const KelvraFolder& folder, const std::string& name) {
  fs::path file = folder.path() / name;
  std::string content = folder.read(name);
  switch (damage) {
    case Damage::empty: folder.write(name, ""); break;
    case Damage::cut_in_character: folder.write(name, cut_in_character(content)); break;
    case Damage::binary: folder.write(name, random_bytes(65536)); break;
    case Damage::huge: fs::resize_file(file, 100'000'000); break;  // sparse: NUL bytes
    case Damage::no_line_ends:
      std::erase_if(content, [](char c) { return c == '\r' || c == '\n'; });
      folder.write(name, content);
      break;
    case Damage::nul_bytes: folder.write(name, with_nul_bytes(content)); break;
    case Damage::unreadable: fs::permissions(file, fs::perms::none); break;
    case Damage::folder:
      fs::remove(file);
      folder.write(name + "/inside", "kept");
      break;
    case Damage::named_pipe:
      fs::remove(file);
      mkfifo(file.c_str(), 0600);
      break;
  }
}

// Whether the damaged file still opens as a file.
bool opens(Damage d) { return d != Damage::unreadable && d != Damage::folder && d != Damage::named_pipe; }

// What the damaged file must give.
enum class Expect {
  like_missing,  // the same screens as without the file
  like_intact,   // the same screens as with the file undamaged
  ends_cleanly,  // whatever the content makes of it, ended with exit code 0
};

struct FileCase {
  const char* name;  // test name
  const char* file;
  std::string input;
  KelvraFolder::RunOptions setup;
  // Damages that do not give the default of their kind (see expected()).
  std::vector<std::pair<Damage, Expect>> exceptions;
  // Checks the file after the run, given its content before.
  std::function<void(const KelvraFolder&, const std::string& before, Damage)> check_after;
  const char* language = "10002";  // saved, so that the file is the one read
};

Expect expected(const FileCase& c, Damage d) {
  for (auto [damage, expect] : c.exceptions)
    if (damage == d) return expect;
  if (!opens(d)) return Expect::like_missing;
  // The texts stand before the NUL bytes that make the file huge, and each
  // lookup stops at its text.
  if (d == Damage::huge) return Expect::like_intact;
  return Expect::ends_cleanly;
}

RunResult run_in(const KelvraFolder& folder, const FileCase& c) {
  KelvraFolder::RunOptions setup = c.setup;
  setup.wrapper = as_plain_user();
  return folder.run(c.input, setup);
}

// A folder with the staged texts and list, the case's language saved,
// reminder and tips off, and a document.
struct DamageFolder : KelvraFolder {
  explicit DamageFolder(const FileCase& c) : KelvraFolder(Options{true, c.language, true}) {
    write_cp936("doc.kvd", "[Info]\nID=7\nVersion=3\nLanguage=中文\nCopyright=Kelvra\n第二行\nlast\n");
  }
};

KelvraFolder::RunOptions in_2006(std::vector<std::string> args = {}) {
  KelvraFolder::RunOptions setup;
  setup.date = "2006-03-01 12:00:00";
  setup.args = std::move(args);
  return setup;
}

// The whole file stays as it was, or, for a folder, the folder and its
// file, and a pipe a pipe.
void unchanged(const KelvraFolder& folder, const std::string& file, const std::string& before, Damage d) {
  if (d == Damage::folder) {
    EXPECT_EQ(folder.read(file + "/inside"), "kept");
    return;
  }
  if (d == Damage::named_pipe) {
    EXPECT_TRUE(fs::is_fifo(folder.path() / file));
    return;
  }
  fs::permissions(folder.path() / file, fs::perms::owner_all);
  EXPECT_EQ(folder.read(file), before);
}

// No file written on the way to `file` is left beside it.
void no_temporary_files(const KelvraFolder& folder, const std::string& file) {
  for (const fs::path& left : folder.written_beside(file)) ADD_FAILURE() << left;
}

const FileCase file_cases[] = {
    {"general_texts", "kvg.kvl", "sq", in_2006(), {}, {}},
    {"english_texts", "eng.kvl", "w q", {}, {}, {}},
    {"chinese_texts", "sch.kvl", "w q", {}, {}, {}, "10001"},
    // Adds plug-in P in slot d: the rest of the list is kept, whatever it
    // holds. A list that cannot be read is not written (and, as ever, a
    // failed write is not reported), so the new entry is not listed.
    {"plugin_list",
     "PLUG_INS/cpi.kvi",
     "uyP\nkvg.kvl\ndzq",
     {},
     {{Damage::unreadable, Expect::ends_cleanly},
      {Damage::folder, Expect::ends_cleanly},
      {Damage::named_pipe, Expect::ends_cleanly}},
     [](const KelvraFolder& folder, const std::string& before, Damage d) {
       const std::string list = "PLUG_INS/cpi.kvi";
       if (!opens(d)) return unchanged(folder, list, before, d);
       std::string after = folder.read(list);
       EXPECT_EQ(after.substr(0, before.size()), before);
       EXPECT_NE(after.find("Name=P"), std::string::npos);
       EXPECT_NE(after.find("File=kvg.kvl"), std::string::npos);
       no_temporary_files(folder, list);
     }},
    // Chooses English when asked; a file that cannot be replaced is not.
    {"saved_language",
     "kvlg.kvi",
     "sq",
     {},
     {{Damage::unreadable, Expect::ends_cleanly},
      {Damage::folder, Expect::ends_cleanly},
      {Damage::named_pipe, Expect::ends_cleanly}},
     [](const KelvraFolder& folder, const std::string& before, Damage d) {
       if (!opens(d)) return unchanged(folder, "kvlg.kvi", before, d);
       if (d != Damage::huge) {
         EXPECT_EQ(folder.read("kvlg.kvi"), "10002");
       }
       no_temporary_files(folder, "kvlg.kvi");
     }},
    // Any file at all switches the reminder or the tips off.
    {"reminder_marker",
     "dmag.kvi",
     "dq",
     in_2006(),
     {{Damage::empty, Expect::like_intact},
      {Damage::cut_in_character, Expect::like_intact},
      {Damage::binary, Expect::like_intact},
      {Damage::no_line_ends, Expect::like_intact},
      {Damage::nul_bytes, Expect::like_intact}},
     {}},
    {"tips_marker",
     "mtip.kvi",
     "lq",
     {},
     {{Damage::empty, Expect::like_intact},
      {Damage::cut_in_character, Expect::like_intact},
      {Damage::binary, Expect::like_intact},
      {Damage::no_line_ends, Expect::like_intact},
      {Damage::nul_bytes, Expect::like_intact}},
     {}},
    // Views the document, then leaves its screen.
    {"document", "doc.kvd", "a lq", in_2006({"doc.kvd"}), {{Damage::huge, Expect::ends_cleanly}}, {}},
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }
void PrintTo(Damage d, std::ostream* out) { *out << damage_name(d); }

using Param = std::tuple<FileCase, Damage>;

class DamagedFile : public testing::TestWithParam<Param> {};

TEST_P(DamagedFile, GivesItsRulesAndNeverBreaks) {
  const auto& [c, damage] = GetParam();
  DamageFolder folder(c);
  std::string before = folder.read(c.file);
  apply(damage, folder, c.file);
  if (opens(damage)) before = folder.read(c.file);
  RunResult r = run_in(folder, c);
  EXPECT_EQ(r.exit_code, 0) << "killed or timed out";
  EXPECT_TRUE(r.output.ends_with(leave)) << "the terminal is not put back";

  Expect expect = expected(c, damage);
  if (expect != Expect::ends_cleanly) {
    DamageFolder reference(c);
    if (expect == Expect::like_missing) fs::remove(reference.path() / c.file);
    EXPECT_EQ(r.output, run_in(reference, c).output);
  }
  if (c.check_after) c.check_after(folder, before, damage);
}

// The case's file is read: the run with it intact differs from the run
// without it, so the damages above act on a file the program opens.
class DamagedFileCase : public testing::TestWithParam<FileCase> {};

TEST_P(DamagedFileCase, IsReadByItsRun) {
  const FileCase& c = GetParam();
  DamageFolder intact(c);
  DamageFolder missing(c);
  fs::remove(missing.path() / c.file);
  EXPECT_NE(run_in(intact, c).output, run_in(missing, c).output);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFileCase, testing::ValuesIn(file_cases),
                         [](const auto& test) { return std::string(test.param.name); });

const Damage all_damages[] = {Damage::empty,      Damage::cut_in_character, Damage::binary,
                              Damage::huge,       Damage::no_line_ends,     Damage::nul_bytes,
                              Damage::unreadable, Damage::folder,           Damage::named_pipe};

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFile,
                         testing::Combine(testing::ValuesIn(file_cases), testing::ValuesIn(all_damages)),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param).name) + "_" +
                                  damage_name(std::get<1>(test.param));
                         });

}  // namespace
