#pragma once
// The program's screens as they read a pipe, followed byte by byte: which
// screen reads next, what a line or key starts and how much work that is.
// The key streams are made with it.
//
// It is a second copy of the screens' key handling, and a change to the
// screens must be made here too: what is data in the program is taken from
// it (the number-text rule and conversions, the main menu's key table, the
// plug-in slots' keys), but
// the screens' other keys, each prompt's range, which values ask for a
// confirmation and what the language selection leads to are code there and
// copied here. A stale copy still makes streams that pass, but they no
// longer reach the screens they mean to and may outlast their time limit.

#include <cmath>
#include <set>
#include <string>

#include "commands/input.h"
#include "shell/menu.h"
#include "shell/plugin_manager.h"

namespace streams {

// The speed test's work, in trial divisions (about a nanosecond each).
constexpr double speed_test_work = 1e10;

inline constexpr long long int_min = -2147483648LL;
inline constexpr long long int_max = 2147483647LL;

// What the program waits for next, reading its input from a pipe: one byte
// a key, a line up to its line feed, or a word.
enum class Wait {
  select,
  reminder,
  document,
  document_key,
  tips,
  menu,
  plugin,
  add_slot,
  add_taken,
  add_missing_key,
  about,
  help_key,
  confirm,
  stat_key,
  line,
  word,
  exited
};

enum class Reader { integer, real, uint32, divisor, position };

struct Prompt {
  Reader reader;
  double min, max;
};

// Where the language selection goes on to.
enum class AfterSelect { start, menu, document };

// The number-text rule and conversions are the program's own, so the model
// takes a line exactly as the program does.
using ::is_number_text;
using ::text_to_int64;
using ::text_to_real;

inline long long largest_prime_factor(long long n) {
  long long largest = 1;
  for (long long p = 2; p * p <= n; ++p) {
    while (n % p == 0) {
      largest = p;
      n /= p;
    }
  }
  return n > 1 ? n : largest;
}

inline bool is_space(unsigned char b) { return b == ' ' || (b >= '\t' && b <= '\r'); }

// The program's screens as they consume a pipe, byte by byte: enough to
// know which screen reads next and what work a line or key starts.
class Session {
public:
  explicit Session(const StreamFolder& folder) : folder_(folder) {
    saved_language_ = folder.language != nullptr;
    if (folder.plugin_list) taken_ = {1, 2, 7};
    // Folders never open as files.
    files_ = {"kvg.kvl", "eng.kvl", "sch.kvl", "PLUG_INS/tool.sh"};
    if (folder.plugin_list) files_.insert("PLUG_INS/cpi.kvi");
    if (folder.document) files_.insert("doc.kvd");
    go_on_from(0);
  }

  Wait wait() const { return wait_; }
  bool mid_line() const { return wait_ == Wait::line && !line_.empty(); }
  bool file_exists(const std::string& name) const { return files_.count(name) != 0; }
  double work() const { return work_; }

  // The number reader that reads the current line.
  Prompt prompt() const {
    switch (command_) {
      case 'a':
      case 'n': return {Reader::integer, 2, int_max};
      case 'b':
        if (step_ == 0) return {Reader::integer, 0, 32766};
        if (step_ == 1) return {Reader::integer, value_[0], 32767};
        return {Reader::integer, 1, 300};
      case 'c':
        if (step_ == 0) return {Reader::integer, 2, int_max - 1};
        return {Reader::integer, value_[0], value_[0] > 2147482147 ? int_max : value_[0] + 1500};
      case 'd': return {Reader::integer, 1, int_max};
      case 'f': return {Reader::integer, 1, 46340};
      case 'g': return {Reader::real, 0, int_max};
      case 'h': return {Reader::uint32, 0, 4294967295.0};
      case 'j':
        if (step_ == 1) return {Reader::position, 0, 32768};
        return {Reader::real, double(int_min), double(int_max)};
      case 'm':
        if (step_ == 0) return {Reader::integer, 0, 46339};
        return {Reader::integer, value_[0], value_[0] + 1000};
      case 's': return {Reader::integer, 3, 31};
      case 'v': return {Reader::integer, 3, 6000};
      case 'x':
        if (step_ == 1) return {Reader::real, -46339, 46340};
        return {Reader::real, -23169, 23170};
      case 'z':
        if (step_ == 0) return {Reader::integer, 0, int_max};
        if (step_ == 1) return {Reader::divisor, 0.00001, 1000000000.0};
        return {Reader::integer, double(int_min), 1000};
      default: return {Reader::integer, 0, 0};
    }
  }

  void feed(const std::string& bytes) {
    for (char c : bytes) {
      if (wait_ == Wait::exited) return;
      feed_byte(static_cast<unsigned char>(c));
    }
  }

  // The end of the input: a line in progress is taken as it is.
  void feed_end() {
    if (wait_ == Wait::line) finish_line();
    wait_ = Wait::exited;
  }

private:
  void feed_byte(unsigned char b) {
    if (wait_ == Wait::line) {
      if (b == '\n')
        finish_line();
      else
        line_.push_back(static_cast<char>(b));
      return;
    }
    if (wait_ == Wait::word) return word_byte(b);
    int key = b >= 'A' && b <= 'Z' ? b + 32 : b;
    key_pressed(key);
  }

  void go_on_from(int stage) {
    for (;; ++stage) {
      switch (stage) {
        case 0:
          if (!saved_language_) return select(AfterSelect::start);
          break;
        case 1:
          if (!folder_.reminder_marker) return set(Wait::reminder);
          break;
        case 2:
          if (folder_.document) return set(Wait::document);
          break;
        case 3:
          if (!folder_.tips_marker) return set(Wait::tips);
          break;
        default: return set(Wait::menu);
      }
    }
  }

  void set(Wait wait) { wait_ = wait; }

  void select(AfterSelect after) {
    after_select_ = after;
    set(Wait::select);
  }

  void selected() {
    if (!saved_language_) return set(Wait::select);  // no language yet: again
    if (after_select_ == AfterSelect::start) return go_on_from(1);
    set(after_select_ == AfterSelect::menu ? Wait::menu : Wait::document);
  }

  void help() { set(folder_.help_opens ? Wait::menu : Wait::help_key); }

  void key_pressed(int key) {
    switch (wait_) {
      case Wait::select:
        if (key == 'a' || key == 's') {
          saved_language_ = true;
          files_.insert("kvlg.kvi");
        }
        if (key == 'a' || key == 's' || key == 'd') selected();
        break;
      case Wait::reminder:
        if (key == 'd') files_.insert("dmag.kvi");
        if (key == 'a' || key == 's' || key == 'd') go_on_from(2);
        break;
      case Wait::document:
        if (key == 'a') set(Wait::document_key);
        if (key == 'd') select(AfterSelect::document);
        if (key == 'l') go_on_from(3);
        if (key == 'q') set(Wait::exited);
        break;
      case Wait::document_key: set(Wait::document); break;
      case Wait::tips:
        if (key == 'l') files_.insert("mtip.kvi");
        if (key == 'a') set(Wait::menu);
        break;
      case Wait::menu: menu_key(key); break;
      case Wait::plugin:
        if (key == 'z') set(Wait::menu);
        if (key == 'y') start_word(false);
        break;
      case Wait::add_slot:
        if (int slot = slot_of_key(key); slot >= 1 && slot <= plugin_slots) {
          if (taken_.count(slot)) return set(Wait::add_taken);
          taken_.insert(slot);
          files_.insert("PLUG_INS/cpi.kvi");
          set(Wait::plugin);
        }
        break;
      case Wait::add_taken:
        if (key == 'a' || key == 's') set(Wait::plugin);
        break;
      case Wait::add_missing_key: set(Wait::plugin); break;
      case Wait::about:
        if (key == 'd')
          help();
        else
          set(Wait::menu);
        break;
      case Wait::help_key: set(Wait::menu); break;
      case Wait::confirm:
        if (key == 'y') {
          work_ += confirmed_work_;
          set(Wait::menu);
        }
        if (key == 'n') set(Wait::menu);
        if (key == 't') help();
        break;
      case Wait::stat_key:
        if (key == 'f') return set(Wait::menu);
        start_step(key == 'm' ? 1 : 0);
        break;
      default: break;
    }
  }

  void menu_key(int key) {
    switch (key) {
      case 'e': return select(AfterSelect::menu);
      case 'q': return set(Wait::exited);
      case 't': return help();
      case 'u': return set(Wait::plugin);
      case 'w': return set(Wait::about);
      case 'y': work_ += speed_test_work; return;
      default: break;
    }
    if (!is_command_key(key)) return;
    command_ = static_cast<char>(key);
    start_step(0);
  }

  void start_step(int step) {
    step_ = step;
    line_.clear();
    set(Wait::line);
  }

  void finish_line() {
    std::string text = line_;
    line_.clear();
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.size() > 11) text.resize(11);
    if (!is_number_text(text)) return;  // asked again
    Prompt p = prompt();
    double v = 0;
    switch (p.reader) {
      case Reader::integer:
      case Reader::uint32:
      case Reader::position: v = static_cast<double>(text_to_int64(text)); break;
      case Reader::real: v = text_to_real(text); break;
      case Reader::divisor:
        v = text_to_real(text);
        if (!(v >= p.min && v <= p.max)) return;
        v = std::trunc(v);
        if (v < 1) return;
        return taken(v);
    }
    if (v >= p.min && v <= p.max) taken(v);
  }

  // A value the reader took: the command's next input, or its end.
  void taken(double v) {
    value_[step_] = v;
    auto next = [this] { start_step(step_ + 1); };
    auto confirm = [this](double work) {
      confirmed_work_ = work;
      set(Wait::confirm);
    };
    switch (command_) {
      case 'b': return step_ < 2 ? next() : set(Wait::menu);
      case 'c':
      case 'f':
      case 'm': return step_ < 1 ? next() : set(Wait::menu);
      case 'd':
        if (step_ == 0) return next();
        if (value_[0] != v && v > 960000000) return confirm(0);
        return set(Wait::menu);
      case 'j':
        if (step_ == 1) return next();
        return set(Wait::stat_key);
      case 'n': {
        long long n = static_cast<long long>(v);
        double work = static_cast<double>(largest_prime_factor(n)) / 2;
        if (n % 2 != 0 && n > 2000000000) return confirm(work);
        work_ += work;
        return set(Wait::menu);
      }
      case 's': return v > 24 ? confirm(0) : set(Wait::menu);
      case 'v': return v > 1500 ? confirm(0) : set(Wait::menu);
      case 'x':
        if (step_ < 2) return next();
        if (discriminant(value_[0], value_[1], v) < 0) return start_step(0);
        return set(Wait::menu);
      case 'z': return step_ < 2 ? next() : set(Wait::menu);
      default: return set(Wait::menu);
    }
  }

  // As the equation command computes it.
  static double discriminant(double a, double b, double c) {
    double d = b * b - 4 * a * c;
    double scale = std::fmax(b * b, std::fabs(4 * a * c));
    return std::fabs(d) <= 1e-12 * scale ? 0.0 : d;
  }

  // The plug-in dialogue reads a name, then a file, one word each.
  void start_word(bool file) {
    word_is_file_ = file;
    word_.clear();
    word_phase_ = 0;
    set(Wait::word);
  }

  void word_byte(unsigned char b) {
    if (word_phase_ == 0) {  // white space before the word
      if (is_space(b)) return;
      word_phase_ = 1;
    }
    if (word_phase_ == 1) {
      if (!is_space(b)) return word_.push_back(static_cast<char>(b));
      if (b != '\n') return void(word_phase_ = 2);
    }
    if (word_phase_ == 2 && b != '\n') return;  // the rest of the line is dropped
    word_done();
  }

  void word_done() {
    std::size_t longest = word_is_file_ ? 249 : 250;
    if (word_.size() > longest) return start_word(word_is_file_);
    if (!word_is_file_) return start_word(true);
    set(file_exists(word_) ? Wait::add_slot : Wait::add_missing_key);
  }

  StreamFolder folder_;
  Wait wait_ = Wait::menu;
  AfterSelect after_select_ = AfterSelect::start;
  bool saved_language_ = false;
  std::set<int> taken_;
  std::set<std::string> files_;
  char command_ = 0;
  int step_ = 0;
  double value_[3] = {};
  std::string line_;
  std::string word_;
  bool word_is_file_ = false;
  int word_phase_ = 0;
  double confirmed_work_ = 0;
  double work_ = 0;
};

}  // namespace streams
