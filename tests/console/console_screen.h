#pragma once
// In-process screens: the current directory is a fresh folder whose English
// text file holds no texts, so every text prints as its own number.

#include "platform/console.h"
#include "screen/texts.h"
#include "support/screen_text.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class ConsoleScreen : public testing::Test {
protected:
  void SetUp() override {
    folder_.write("eng.kvl", "");
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.path());
    console_use_strings("");  // output is kept from here on
    console_take_output();
  }
  void TearDown() override { std::filesystem::current_path(saved_); }

  // The next keys and lines; end of them ends the process, so feed enough.
  static void feed(const std::string& input) { console_use_strings(input); }
  static std::string output() { return console_take_output(); }

private:
  TestFolder folder_;
  std::filesystem::path saved_;
};

// What show_main_menu draws from an empty text file.
inline const std::string main_menu = main_menu_screen("2014", 1, {"2016"});
