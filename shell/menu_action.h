#pragma once
// What a key loop does after a key.

enum class MenuAction {
  stay,    // wait for the next key
  reload,  // re-establish the saved language and enter a fresh main menu
};
