#include "streams/key_stream.h"

#include "streams/session_model.h"

#include "support/kelvra_pty.h"
#include "support/kelvra_run.h"
#include "support/opener.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

// The keys the main menu is given: each command of the menu's key table but
// the speed test (seconds of work) twice, in the alphabet's order, a few in
// upper case, and the screens' own keys; j (statistics) once more, and q
// rarely, on its own. The other screens' key lists are string literals,
// whose terminating NUL pick() takes as a key too; this list ends in one
// as well.
const std::string& menu_picks() {
  static const std::string picks = [] {
    std::string commands;
    for (const MenuKey& entry : menu_keys())
      if (entry.command && entry.key != 'y') commands += entry.key;
    std::sort(commands.begin(), commands.end());
    return commands + commands + "ABCertuuwwj" + '\0';
  }();
  return picks;
}

using namespace streams;

// The work a stream may start, in trial divisions (about a nanosecond
// each): the long searches a user must confirm, and prime factors in the
// billions found without asking, take seconds and stay out of the streams.
constexpr double work_budget = 3e7;

// Bytes as a C string literal writes them, for messages.
std::string escaped(const std::string& bytes) {
  std::string out;
  char hex[8];
  for (unsigned char b : bytes) {
    if (b >= 0x20 && b < 0x7f && b != '\\') {
      out.push_back(static_cast<char>(b));
    } else {
      std::snprintf(hex, sizeof hex, "\\x%02x", b);
      out += hex;
    }
  }
  return out;
}

// Values at and past the bounds of every number the commands read.
const std::string bound_texts[] = {
    "0",          "1",          "2",          "3",          "4",           "5",           "24",
    "25",         "30",         "31",         "32",         "90",          "180",         "270",
    "300",        "301",        "1000",       "1001",       "1500",        "1501",        "6000",
    "6001",       "23169",      "23170",      "23171",      "-23169",      "-23170",      "32766",
    "32767",      "32768",      "46339",      "46340",      "46341",       "-46339",      "-46340",
    "960000000",  "960000001",  "999999999",  "1000000000", "1000000001",  "2000000000",  "2000000001",
    "2147482147", "2147482148", "2147483646", "2147483647", "2147483648",  "4294967295",  "4294967296",
    "9999999999", "-1",         "-5",         "-999999999", "-2147483648", "-2147483647", "0.00001",
    "0.000001",   "0.5",        "0.9999",     "1.5",        "7.9",         "12.9",        "90.5",
    "-0.5",       "1e5",        "5.",         "-.5",        "-.",          "-",           ""};

// Bytes that are no number: multi-byte characters and their halves, control
// bytes and escape sequences, blanks and signs in the wrong place.
const std::string noise_texts[] = {"\xd6\xd8\xd2\xaa",
                                   "\xd6",
                                   "\xaa",
                                   "\xa3\xb1\xa3\xb2",
                                   "\xe9\x87\x8d",
                                   "\xe9\x87",
                                   "\xc3\xa9",
                                   "\xc3",
                                   "\xf0\x9f\x98\x80",
                                   "\x80",
                                   "\xff",
                                   "\x1b[A",
                                   "\x1b[2~",
                                   "\x1bOP",
                                   "\x1b[[A",
                                   "\x1b",
                                   "\033c",
                                   "\x03",
                                   "\x04",
                                   "\x08",
                                   "\x7f",
                                   "\t",
                                   "\x0b",
                                   "\x0c",
                                   "\r",
                                   std::string(1, '\0'),
                                   " 12",
                                   "12 ",
                                   "+3",
                                   ".5",
                                   "1.2.3",
                                   "--1",
                                   "1-2",
                                   "abc",
                                   "%s%n",
                                   "%d",
                                   "[Menu]",
                                   "2013=9",
                                   "x",
                                   "y",
                                   "n",
                                   "t",
                                   "Q",
                                   "0x10",
                                   "1,5"};

class Generator {
public:
  explicit Generator(std::uint64_t seed) : rng_(seed) {
    // One stream in four is mostly noise: random bytes where keys and
    // numbers are read.
    noise_ = chance(25) ? 60 : 20;
  }

  int below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }
  template <typename T, std::size_t N>
  const T& pick(const T (&list)[N]) {
    return list[below(static_cast<int>(N))];
  }
  char pick(const std::string& keys) { return keys[below(static_cast<int>(keys.size()))]; }

  StreamFolder folder() {
    StreamFolder f;
    int language = below(10);
    f.language = language < 6 ? "10002" : language < 8 ? "10001" : nullptr;
    f.reminder_marker = !chance(15);
    f.tips_marker = !chance(20);
    f.document = chance(15);
    f.help_opens = chance(50);
    f.plugin_list = chance(75);
    return f;
  }

  // One piece of input for what the session waits for.
  std::string unit(const Session& s) {
    switch (s.wait()) {
      case Wait::line: return s.mid_line() ? finish_line() : line(s.prompt());
      case Wait::word: return word(s);
      default: return key(s.wait());
    }
  }

  // The plainest answer that leads back toward the main menu.
  static std::string way_back(const Session& s) {
    switch (s.wait()) {
      case Wait::line: {
        if (s.mid_line()) return "\n";
        Prompt p = s.prompt();
        if (p.reader == Reader::divisor) return "1\n";
        double v = p.min > 0 ? p.min : p.max < 0 ? p.max : 0;
        return std::to_string(static_cast<long long>(v)) + "\n";
      }
      case Wait::word: return "missing.exe\n";
      case Wait::select:
      case Wait::reminder: return "s";
      case Wait::document: return "l";
      case Wait::tips: return "a";
      case Wait::plugin: return "z";
      case Wait::add_slot:
      case Wait::add_taken: return "s";
      case Wait::confirm: return "n";
      case Wait::stat_key: return "f";
      default: return "x";
    }
  }

  std::string noise_key() {
    switch (below(6)) {
      case 0: return std::string(1, static_cast<char>(below(256)));
      case 1: return std::string(1, static_cast<char>(below(32)));
      case 2: return pick(noise_texts);
      case 3: return std::string(1, pick("0123456789ikloprIKLOP"));
      default: return std::string(1, static_cast<char>('a' + below(26)));
    }
  }

private:
  std::string key(Wait wait) {
    if (chance(noise_)) return noise_key();
    switch (wait) {
      case Wait::select: return std::string(1, pick("aassdASx"));
      case Wait::reminder: return std::string(1, pick("asdx"));
      case Wait::document: return std::string(1, chance(3) ? 'q' : pick("aadlx"));
      case Wait::tips: return std::string(1, pick("almmnx"));
      case Wait::menu:
        if (chance(1)) return "q";
        return std::string(1, pick(menu_picks()));
      case Wait::plugin: return std::string(1, pick("abgxyyzzzz"));
      case Wait::add_slot: return std::string(1, pick("abcdgwxz"));
      case Wait::add_taken: return std::string(1, pick("asx"));
      case Wait::about: return std::string(1, pick("asfdx"));
      case Wait::confirm: return std::string(1, pick("yyynntYNTx"));
      case Wait::stat_key: return std::string(1, pick("fmmaaFM\r "));
      default: return std::string(1, pick("x\r "));
    }
  }

  std::string number(double min, double max, bool real) {
    double v;
    if (chance(30)) {
      const double bounds[] = {min, max, min - 1, max + 1, min + 1, max - 1};
      v = bounds[below(6)];
    } else if (max - min > 100000 && chance(60)) {
      v = min + std::pow(10.0, std::uniform_real_distribution<double>(0, std::log10(max - min))(rng_));
    } else {
      v = std::uniform_real_distribution<double>(min, max)(rng_);
    }
    if (real && chance(40)) {
      std::ostringstream text;
      text.precision(below(8) + 1);
      text << std::fixed << v;
      return text.str();
    }
    return std::to_string(static_cast<long long>(std::trunc(v)));
  }

  std::string long_line() {
    std::size_t size = chance(10) ? 65536 + below(65536) : 12 + below(5000);
    std::string text;
    if (chance(50))
      text.assign(size, static_cast<char>('0' + below(10)));
    else
      for (std::size_t i = 0; i < size; ++i) text.push_back(static_cast<char>(1 + below(255)));
    for (char& c : text)
      if (c == '\n') c = ' ';
    return text;
  }

  std::string random_bytes(int longest) {
    std::string text(below(longest + 1), '\0');
    for (char& c : text) c = static_cast<char>(below(256));
    return text;
  }

  std::string line(const Prompt& p) {
    std::string text;
    int kind = below(100);
    if (chance(noise_ - 20))
      text = random_bytes(30);
    else if (kind < 55)
      text = number(p.min, p.max, p.reader == Reader::real || p.reader == Reader::divisor);
    else if (kind < 75)
      text = pick(bound_texts);
    else if (kind < 80)
      text = long_line();
    else if (kind < 92)
      text = pick(noise_texts);
    else
      text = pick(bound_texts) + pick(noise_texts);
    for (char& c : text)
      if (c == '\n') c = ' ';
    return text + (chance(10) ? "\r\n" : "\n");
  }

  std::string finish_line() { return chance(50) ? "\n" : pick(bound_texts) + "\n"; }

  std::string word(const Session& s) {
    static const char* const files[] = {"kvg.kvl", "eng.kvl",     "PLUG_INS/tool.sh", "PLUG_INS",
                                        ".",       "missing.exe", "PLUG_INS/none",    "no/such/file"};
    static const char* const names[] = {"Calc", "Tool", "A",  "\xd6\xd8\xd2\xaa", "?Plug_In", "a=b",
                                        "[1]",  ";x",   "%s", "\xc3\xa9t\xc3\xa9"};
    std::string lead = chance(20) ? std::string(below(3), '\n') + std::string(below(3), ' ') : "";
    std::string tail = chance(15) ? " more words\n" : "\n";
    if (chance(10)) return lead + std::string(245 + below(10), 'w') + tail;
    if (chance(5)) return "\n";
    if (chance(50)) return lead + std::string(pick(files)) + tail;
    std::string name = pick(names);
    // "?Plug_In" as a name reads back as an empty slot, which the session
    // does not follow; any other name is taken as recorded.
    if (name == "?Plug_In" || s.file_exists(name)) name = "Calc";
    return lead + name + tail;
  }

  std::mt19937_64 rng_;
  int noise_;  // percent of keys that are noise
};

}  // namespace

std::string StreamFolder::describe() const {
  std::ostringstream text;
  text << "kvlg.kvi " << (language ? language : "missing") << ", dmag.kvi "
       << (reminder_marker ? "present" : "missing") << ", mtip.kvi " << (tips_marker ? "present" : "missing")
       << ", document " << (document ? "doc.kvd" : "none") << ", xdg-open "
       << (help_opens ? "succeeds" : "fails") << ", cpi.kvi " << (plugin_list ? "slots 1, 2, 7" : "missing");
  return text.str();
}

KeyStream make_key_stream(std::uint64_t seed) {
  Generator gen(seed);
  KeyStream stream;
  stream.folder = gen.folder();
  Session session(stream.folder);
  int units = 10 + gen.below(gen.chance(10) ? 600 : 150);
  for (int i = 0; i < units && session.wait() != Wait::exited; ++i) {
    for (int tries = 0; tries < 50; ++tries) {
      std::string piece = tries < 40 ? gen.unit(session) : gen.noise_key();
      Session next = session;
      next.feed(piece);
      Session ended = next;
      ended.feed_end();
      if (ended.work() > work_budget) continue;
      session = next;
      stream.input += piece;
      break;
    }
  }
  for (int i = 0; i < 20 && session.wait() != Wait::menu && session.wait() != Wait::exited; ++i) {
    std::string piece = Generator::way_back(session);
    session.feed(piece);
    stream.input += piece;
  }
  // Most streams end at the main menu with q: the program must then end by
  // that key, so it has read the whole stream as the screens above expect.
  if (session.wait() == Wait::menu && gen.chance(80)) {
    stream.input += "q";
    stream.quits = true;
  }
  return stream;
}

namespace {

// The stream's run folder, with the scripts the program may start.
void lay_out(const KelvraFolder& folder, const StreamFolder& f) {
  if (f.reminder_marker) folder.write("dmag.kvi", "");
  if (f.tips_marker) folder.write("mtip.kvi", "");
  if (f.plugin_list)
    folder.write("PLUG_INS/cpi.kvi",
                 "[1]\nName=Tool\nFile=PLUG_INS/tool.sh\n[2]\nName=Recorded\nFile=kvg.kvl\n"
                 "[7]\nName=Missing\nFile=PLUG_INS/none\n");
  else
    std::filesystem::remove(folder.file("PLUG_INS/cpi.kvi"));
  if (f.document)
    folder.write("doc.kvd",
                 "[Info]\nID=7\nVersion=2\nLanguage=English\nCopyright=\x1b[31mX\n"
                 "line without end");
  // Whatever the program starts ends at once: no real program and no
  // browser ever opens. They write nothing, as they may still run, detached
  // from the program, while the folder is removed.
  folder.write("PLUG_INS/tool.sh", "#!/bin/sh\nexit 0\n");
  std::filesystem::permissions(folder.file("PLUG_INS/tool.sh"), std::filesystem::perms::owner_all);
  write_opener(folder, f.help_opens ? 0 : 1, "");
  // Where the help opens, there is a help file to open: Windows' shell opens
  // no file that is missing, whatever opener there is.
  if (f.help_opens) folder.write("help.chm", "");
}

// What the run left on standard error, added to the fault.
void add_errors(std::ostringstream& fault, const std::string& errors) {
  if (!errors.empty()) fault << (fault.tellp() > 0 ? "; " : "") << "standard error:\n" << errors;
}

void add_tail(std::ostringstream& fault, const std::string& output) {
  std::string tail = output.substr(output.size() > 400 ? output.size() - 400 : 0);
  fault << "\nlast output: " << escaped(tail);
}

}  // namespace

std::string run_key_stream(const KeyStream& stream, int timeout_seconds) {
  const StreamFolder& f = stream.folder;
  KelvraFolder folder(KelvraFolder::Options{true, f.language, false});
  lay_out(folder, f);
  KelvraFolder::RunOptions run_options;
  if (f.document) run_options.args = {"doc.kvd"};
  run_options.path_prefix = folder.file("bin");
  run_options.timeout_seconds = timeout_seconds;
  run_options.stderr_file = "errors.txt";
  RunResult result = folder.run(stream.input, run_options);
  std::string errors = folder.read("errors.txt");
  std::ostringstream fault;
  if (result.timed_out)
    fault << "no end within " << timeout_seconds << " s";
  else if (result.signal != 0)
    fault << "ended by signal " << result.signal;
  else if (result.exit_code != 0)
    fault << "exit code " << result.exit_code;
  if (fault.tellp() == 0 && stream.quits && !result.output.ends_with(leave))
    fault << "did not end by its last key q at the main menu";
  add_errors(fault, errors);
  if (fault.tellp() > 0) add_tail(fault, result.output);
  return fault.str();
}

KeyStream make_terminal_stream(std::uint64_t seed) {
  KeyStream stream = make_key_stream(seed);
  // The session above no longer holds at a terminal (escape sequences are
  // keys of two codes there), so the keys that could start a long search
  // go, and the plug-in manager's (every key there starts a program).
  // So do the keys that end the program before its input does: q, Ctrl+C,
  // Ctrl+\ and Ctrl+D (tested on their own); and Ctrl+S and Ctrl+Q, the
  // terminal's own halt of the output in line mode.
  std::string kept;
  for (char c : stream.input)
    if (std::string_view("nNyYuUqQ\x03\x1c\x04\x13\x11").find(c) == std::string_view::npos) kept.push_back(c);
  stream.input = kept;
  stream.quits = false;
  return stream;
}

std::string run_terminal_stream(const KeyStream& stream, int timeout_seconds) {
  const StreamFolder& f = stream.folder;
  KelvraFolder folder(KelvraFolder::Options{true, f.language, false});
  lay_out(folder, f);
  std::string script = "PATH='" + folder.file("bin") + "':\"$PATH\" exec '" + staged_kelvra() + "'" +
                       (f.document ? " doc.kvd" : "") + " 2> errors.txt";
  PtyRun tty(folder.path().string(), script);
  // The program may end before the input does (Ctrl+D on an empty line,
  // a q that reached the main menu); the terminal then takes no more.
  tty.send_all(stream.input, timeout_seconds * 1000);
  bool quiet = tty.read_until_quiet(300, timeout_seconds * 1000);
  std::string output = tty.take();
  tty.hang_up();
  int code = tty.wait(5000);
  std::ostringstream fault;
  if (!quiet)
    fault << "still printing after " << timeout_seconds << " s";
  else if (code != 0 && code != 128 + SIGHUP)
    fault << "neither exit code 0 nor the hang-up's 129 after the hang-up (" << code << ")";
  add_errors(fault, folder.read("errors.txt"));
  if (fault.tellp() > 0) add_tail(fault, output);
  return fault.str();
}
