// Kelvra at a real terminal: keys without Enter or echo, special keys as two
// codes, colours, and the terminal put back as it was on every way out.

#include "support/kelvra_pty.h"
#include "support/kelvra_run.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

const char texts[] = "[Menu]\n2013=1\n2014=T\n2015=3\n2016=L\n";
// At a terminal every line feed comes out as CR LF.
const std::string menu_screen = at_terminal(main_menu_screen("T", 3, {"L"}));

struct TerminalFolder : KelvraFolder {
  TerminalFolder() : KelvraFolder(Options{false, "10002", true}) {
    write("kvg.kvl", "[Slct]\n2012=S\n");
    write("eng.kvl", texts);
  }
  // Runs kelvra between two snapshots of the terminal mode, then shows its
  // exit status. The shell's own word on a signal ("Quit") goes where the
  // program's standard error went, nowhere, so only kelvra's output comes
  // before the status.
  std::string script() const {
    return "stty -g > before; '" + staged_kelvra() + "' 2>/dev/null; echo \"exit $?\"; stty -g > after";
  }
};

// What the script shows when kelvra ends by `signal`: the status a shell
// gives a program a signal ended.
std::string ended_by(int signal) { return "exit " + std::to_string(128 + signal) + "\r\n"; }

TEST(Terminal, KeysNeedNoEnterAndAreNotEchoed) {
  TerminalFolder folder;
  PtyRun tty(folder.path(), folder.script());
  ASSERT_TRUE(tty.read_until(colours_on + menu_screen));
  tty.take();
  tty.send("ikl");
  tty.send("r");  // reloads the menu: nothing comes before it
  ASSERT_TRUE(tty.read_until(menu_screen));
  EXPECT_EQ(tty.take(), menu_screen);
  tty.send("q");
  ASSERT_TRUE(tty.read_until("exit 0\r\n"));
  EXPECT_EQ(tty.take(), leave + "exit 0\r\n");
  EXPECT_EQ(tty.wait(), 0);
  EXPECT_EQ(folder.read("after"), folder.read("before"));
}

// The general texts are looked for at each entry of the menu: gone while
// the menu is up, the next reload ends the program (after a key).
TEST(Reload, MissingGeneralTextsEndTheProgramAtTheNextReload) {
  TerminalFolder folder;
  PtyRun tty(folder.path(), folder.script());
  ASSERT_TRUE(tty.read_until(menu_screen));
  tty.take();
  std::filesystem::remove(folder.path() / "kvg.kvl");
  tty.send("r");
  const std::string message = cls + "\r\n File doesn't exist: kvg.kvl" + "Press any key to continue . . . ";
  ASSERT_TRUE(tty.read_until(message)) << tty.take();
  tty.send("x");
  ASSERT_TRUE(tty.read_until("exit 0\r\n"));
  EXPECT_EQ(tty.take(), message + "\r\n" + leave + "exit 0\r\n");
  EXPECT_EQ(tty.wait(), 0);
  EXPECT_EQ(folder.read("after"), folder.read("before"));
}

TEST(Terminal, ControlSIsAKeyAndNeverHaltsTheScreen) {
  TerminalFolder folder;
  PtyRun tty(folder.path(), folder.script());
  ASSERT_TRUE(tty.read_until(menu_screen));
  tty.take();
  tty.send("\x13r");  // Ctrl+S, then a reload
  ASSERT_TRUE(tty.read_until(menu_screen));
  EXPECT_EQ(tty.take(), menu_screen);
  tty.send("q");
  EXPECT_EQ(tty.wait(), 0);
  EXPECT_EQ(folder.read("after"), folder.read("before"));
}

TEST(Terminal, SpecialKeysArriveAsTwoCodes) {
  TerminalFolder folder;
  PtyRun tty(folder.path(), folder.script());
  ASSERT_TRUE(tty.read_until(menu_screen));
  tty.take();
  // Down is 0xE0 then 'P', F1 is 0 then ';' (in both forms), End 0xE0 then 'O', a lone
  // Escape is 27: none of them is a menu key. Insert is 0xE0 then 'R', and
  // 'R' reloads the menu, which is all that comes. (An escape before it is
  // lone, as no sequence starts with two.)
  tty.send("\x1b[B");
  tty.send("\x1bOP");
  tty.send("\x1b[4~");
  tty.send("\x1b[[A");  // F1 at the Linux text console
  tty.send("\x1b");
  tty.send("\x1b[2~");
  ASSERT_TRUE(tty.read_until(menu_screen));
  EXPECT_EQ(tty.take(), menu_screen);
  // Alt with a letter is 0 then the letter's scan code (Alt+C: 0, 0x2E), not
  // the letter: no command starts before the reload.
  tty.send(
      "\x1b"
      "c");
  tty.send("\x1bQ");
  tty.send("r");
  ASSERT_TRUE(tty.read_until(menu_screen));
  EXPECT_EQ(tty.take(), menu_screen);
  // Ctrl+Insert: the modifier after ";" is dropped, the key is still Insert.
  tty.send("\x1b[2;5~");
  ASSERT_TRUE(tty.read_until(menu_screen));
  EXPECT_EQ(tty.take(), menu_screen);
  tty.send("q");
  EXPECT_EQ(tty.wait(), 0);
}

TEST(Terminal, GeneralTextsDeletedWhileRunningEndTheProgramAtR) {
  TerminalFolder folder;
  PtyRun tty(folder.path(), folder.script());
  ASSERT_TRUE(tty.read_until(menu_screen));
  tty.take();
  std::filesystem::remove(folder.path() / "kvg.kvl");
  tty.send("r");
  const std::string message = cls + "\r\n File doesn't exist: kvg.kvl" + "Press any key to continue . . . ";
  ASSERT_TRUE(tty.read_until(message));
  EXPECT_EQ(tty.take(), message);
  tty.send("x");
  ASSERT_TRUE(tty.read_until("exit 0\r\n"));
  EXPECT_EQ(tty.take(), "\r\n" + leave + "exit 0\r\n");
  EXPECT_EQ(tty.wait(), 0);
  EXPECT_EQ(folder.read("after"), folder.read("before"));
}

TEST(Terminal, KeysTypedAheadOfANumberPromptAreEchoedAsTheTerminalWould) {
  TerminalFolder folder;
  PtyRun tty(folder.path(), "stty echoctl; " + folder.script());
  ASSERT_TRUE(tty.read_until(menu_screen));
  tty.take();
  // Up and a digit arrive with the key c, before the prompt: shown as the
  // terminal shows them when typed at the prompt, the Escape as "^[".
  tty.send("c\x1b[A5\r");
  const std::string not_a_number = "\r\n\r\n 3020^[[A5\r\n\a\r\n 4001\r\n\r\n 4008";
  ASSERT_TRUE(tty.read_until(not_a_number)) << tty.take();
  tty.send("2\r10\r");
  ASSERT_TRUE(tty.read_until("2,3,5,7,\r\n\r\n 3023 4\r\n ")) << tty.take();
  tty.send("q");
  EXPECT_EQ(tty.wait(), 0);
}

// Where a signal arrives: the keys that lead there and what the screen
// then ends with.
struct SignalPlace {
  const char* name;
  const char* keys;
  std::string screen_tail;
};

const SignalPlace signal_places[] = {
    {"menu", "", menu_screen},
    // Line mode, with a number half typed and echoed.
    {"number_prompt", "c12",
     "\r\n\r\n 3020"
     "12"},
    // Inside the speed test's search of a large factor, after the first.
    {"speed_test", "y", "3029\r\n\r\n 11"},
};

struct EndingSignal {
  const char* name;
  int signal;
  bool typed;  // sent as Ctrl+C from the keyboard, else by kill
};

const EndingSignal ending_signals[] = {{"ctrl_c", SIGINT, true},
                                       {"sigint", SIGINT, false},
                                       {"sigterm", SIGTERM, false},
                                       {"sighup", SIGHUP, false}};

TEST(Terminal, SignalsEndAsQuitDoesAndRestoreTheTerminal) {
  for (const SignalPlace& place : signal_places) {
    for (const EndingSignal& ending : ending_signals) {
      SCOPED_TRACE(std::string(place.name) + " " + ending.name);
      TerminalFolder folder;
      // The shell lives on after Ctrl+C, as an interactive one would, and
      // echoes control keys as "^C", as terminals do.
      PtyRun tty(folder.path(), "trap : INT; stty echoctl; " + folder.script());
      ASSERT_TRUE(tty.read_until(menu_screen));
      tty.send(place.keys);
      ASSERT_TRUE(tty.read_until(place.screen_tail)) << tty.take();
      tty.take();
      pid_t kelvra = child_of(tty.pid());
      ASSERT_GT(kelvra, 0);
      if (ending.typed)
        tty.send("\x03");
      else
        kill(kelvra, ending.signal);
      ASSERT_TRUE(tty.read_until(ended_by(ending.signal))) << tty.take();
      // The colours are reset before the screen is cleared, so it is left in
      // the terminal's own colours, and nothing follows; only the terminal's
      // own echo of Ctrl+C in line mode comes before.
      std::string ending_output = leave + ended_by(ending.signal);
      std::string echoed = ending.typed && place.name == std::string("number_prompt") ? "^C" : "";
      EXPECT_EQ(tty.take(), echoed + ending_output);
      EXPECT_EQ(tty.wait(), 0);
      EXPECT_EQ(folder.read("after"), folder.read("before"));
    }
  }
}

// The process's state letter in /proc ('T' stopped, 'Z' ended), or 0 when
// it is gone.
char process_state(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::size_t name_end = text.rfind(')');
  return name_end == std::string::npos || name_end + 2 >= text.size() ? '\0' : text[name_end + 2];
}

// Without colours (NO_COLOR) or without any escape sequence (TERM=dumb), by
// q and by Ctrl+C: the screens and the way out as the setting asks. (A dumb
// clear is three line ends, CR LF at a terminal.)
TEST(Terminal, NoColorAndDumbTerminalsGetWhatTheyAskFor) {
  struct Setting {
    const char* variable;
    const char* ending;  // keys sent at the menu
    std::string menu;
    std::string leaving;
    std::string status;
  };
  const std::string dumb_clear = "\r\n\r\n\r\n";
  const std::string dumb_menu = dumb_clear + menu_screen.substr(cls.size());
  const std::string finished = "exit 0\r\n";
  const Setting settings[] = {
      {"NO_COLOR=1", "q", menu_screen, cls, finished},
      {"NO_COLOR=1", "\x03", menu_screen, cls, ended_by(SIGINT)},
      {"TERM=dumb", "q", dumb_menu, dumb_clear, finished},
      {"TERM=dumb", "\x03", dumb_menu, dumb_clear, ended_by(SIGINT)},
  };
  for (const Setting& setting : settings) {
    SCOPED_TRACE(std::string(setting.variable) + " " + testing::PrintToString(setting.ending));
    TerminalFolder folder;
    PtyRun tty(folder.path(), "trap : INT; export " + std::string(setting.variable) + "; " + folder.script());
    ASSERT_TRUE(tty.read_until(setting.menu)) << testing::PrintToString(tty.take());
    EXPECT_EQ(tty.take(), setting.menu);
    tty.send(setting.ending);
    ASSERT_TRUE(tty.read_until(setting.status)) << tty.take();
    EXPECT_EQ(tty.take(), setting.leaving + setting.status);
    EXPECT_EQ(tty.wait(), 0);
    EXPECT_EQ(folder.read("after"), folder.read("before"));
  }
}

TEST(Terminal, ControlBackslashEndsLikeControlCAndRestoresTheTerminal) {
  // Ctrl+\ sends SIGQUIT, whose default would dump core and leave the
  // terminal without echo and in our colours: the terminal is put back and
  // the program ends by SIGQUIT, with no core file. The script's shell keeps
  // running, as an interactive shell would.
  for (const std::string& keys : {std::string("\x1c"), std::string("c\x1c")}) {
    TerminalFolder folder;
    PtyRun tty(folder.path(), "trap : QUIT; " + folder.script());
    ASSERT_TRUE(tty.read_until(menu_screen));
    tty.take();
    tty.send(keys);  // at the menu, and at a number prompt
    ASSERT_TRUE(tty.read_until(leave + ended_by(SIGQUIT))) << tty.take();
    EXPECT_EQ(tty.wait(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "core"));
    EXPECT_EQ(folder.read("after"), folder.read("before"));
  }
}

TEST(Terminal, SuspendedTheShellHasItsTerminalAndContinuedKeysWorkAgain) {
  TerminalFolder folder;
  // A shell with job control: Ctrl+Z stops kelvra and the shell goes on; it
  // then puts the terminal in its own mode and continues kelvra with fg.
  PtyRun tty(folder.path(), "set -m; stty -g > before; '" + staged_kelvra() +
                                "'; echo \"stopped $?\"; stty -g > between; stty $(cat before);"
                                " fg > /dev/null; echo \"exit $?\"; stty -g > after");
  ASSERT_TRUE(tty.read_until(menu_screen));
  tty.take();
  pid_t kelvra = child_of(tty.pid());
  ASSERT_GT(kelvra, 0);
  kill(kelvra, SIGTSTP);  // Ctrl+Z
  // The script continues kelvra at once, so its colours may come in the same
  // read as the shell's line; they come once, and the screen is drawn again
  // over the shell's lines.
  ASSERT_TRUE(tty.read_until("stopped 148\r\n" + colours_on + menu_screen))
      << testing::PrintToString(tty.take());
  EXPECT_EQ(folder.read("between"), folder.read("before"));
  tty.send("r");  // a key again: no Enter, no echo, and the colours came once
  EXPECT_TRUE(tty.read_until(menu_screen + menu_screen));
  EXPECT_EQ(tty.take(), colours_off + "stopped 148\r\n" + colours_on + menu_screen + menu_screen);
  tty.send("q");
  ASSERT_TRUE(tty.read_until("exit 0\r\n"));
  EXPECT_EQ(tty.wait(), 0);
  EXPECT_EQ(folder.read("after"), folder.read("before"));
}

// Ctrl+Z, fg: the half-typed line was dropped with the stop, as terminals
// drop it, and the prompt reads and echoes a line again.
TEST(Terminal, SuspendedAtANumberPromptTheLineWorksAfterFg) {
  TerminalFolder folder;
  PtyRun tty(folder.path(), "set -m; stty susp ^Z; '" + staged_kelvra() +
                                "'; echo \"stopped $?\"; fg > /dev/null; echo \"exit $?\"");
  ASSERT_TRUE(tty.read_until(menu_screen));
  tty.send("a");
  ASSERT_TRUE(tty.read_until("3020"));
  std::string shown = tty.take();
  std::string prompt_screen = shown.substr(shown.rfind(cls));
  tty.send("12");  // typed at the prompt: the terminal holds the line
  ASSERT_TRUE(tty.read_until("12"));
  tty.send("\x1a");  // Ctrl+Z from the keyboard, which drops the typed line
  // Our colours come back at fg, once, and the prompt's screen is drawn again.
  const std::string redrawn = colours_off + "stopped 148\r\n" + colours_on + prompt_screen;
  ASSERT_TRUE(tty.read_until(redrawn)) << tty.take();
  tty.take();
  tty.send("36\r");
  const std::string results = "3054 36\r\n\r\n 1,36,2,18,3,12,4,9,\r\n 6,\r\n\r\n 3023 9\r\n ";
  ASSERT_TRUE(tty.read_until(results)) << tty.take();
  std::string after_fg = tty.take();
  EXPECT_EQ(after_fg.substr(0, 4), "36\r\n");  // echoed as typed, then the results
  EXPECT_EQ(after_fg.find(colours_on), std::string::npos);
  tty.send("q");
  EXPECT_EQ(tty.wait(), 0);
}

// A suspended program that is sent SIGTERM and continued, as "kill %1"
// does, ends: it leaves the terminal, which the shell has, alone rather
// than be stopped again for touching it.
TEST(Terminal, SuspendedProgramEndsOnSigterm) {
  TerminalFolder folder;
  PtyRun tty(folder.path(), "set -m; stty -g > before; '" + staged_kelvra() +
                                "'; echo \"stopped $?\"; stty -g > between; read line; jobs; echo listed");
  ASSERT_TRUE(tty.read_until(menu_screen));
  pid_t kelvra = child_of(tty.pid());
  ASSERT_GT(kelvra, 0);
  kill(kelvra, SIGTSTP);
  ASSERT_TRUE(tty.read_until("stopped 148\r\n"));
  tty.take();
  kill(kelvra, SIGTERM);
  kill(kelvra, SIGCONT);
  char state = 'T';
  for (int waited = 0; waited < 3000 && (state == 'T' || state == 'S' || state == 'R'); waited += 10) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    state = process_state(kelvra);
  }
  EXPECT_TRUE(state == 'Z' || state == 0) << "state " << state;
  tty.send("\r");
  ASSERT_TRUE(tty.read_until("listed\r\n"));
  EXPECT_EQ(tty.take().find("Stopped"), std::string::npos);
  EXPECT_EQ(folder.read("between"), folder.read("before"));
}

TEST(Terminal, PauseTakesASpecialKeyWhole) {
  TerminalFolder folder;
  folder.write("kvlg.kvi", "10003");  // no jpn.kvl: "File error!", then the selection
  PtyRun tty(folder.path(), folder.script());
  ASSERT_TRUE(tty.read_until("File error!Press any key to continue . . . "));
  tty.take();
  tty.send("\x1b[21~");  // F10: 0 then 'D', and 'd' would be "no change" below
  tty.send("s");         // its screen comes next: 'D' was never taken as a key
  ASSERT_TRUE(tty.read_until(menu_screen));
  EXPECT_EQ(tty.take(), "\r\n" + cls + "\r\n S" + menu_screen);
  tty.send("q");
  EXPECT_EQ(tty.wait(), 0);
}

TEST(Terminal, ControlDIsAKeyAndHangupRestoresTheTerminal) {
  TerminalFolder folder;
  folder.write("kvlg.kvi", "10003");  // no jpn.kvl: the selection screen comes
  PtyRun tty(folder.path(), folder.script());
  ASSERT_TRUE(tty.read_until(colours_on + "\r\n\r\n File error!Press any key to continue . . . "));
  tty.send("x");
  ASSERT_TRUE(tty.read_until("\r\n" + cls + "\r\n S"));
  tty.take();
  tty.send("\x04");  // a key like any other in raw mode: ignored here
  tty.send("s");
  ASSERT_TRUE(tty.read_until(menu_screen));
  EXPECT_EQ(tty.take(), menu_screen);
  kill(child_of(tty.pid()), SIGHUP);
  ASSERT_TRUE(tty.read_until(leave + ended_by(SIGHUP)));
  EXPECT_EQ(tty.wait(), 0);
  EXPECT_EQ(folder.read("after"), folder.read("before"));
}

}  // namespace
