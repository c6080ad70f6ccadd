#pragma once
// The language choice: the saved-language file "kvlg.kvi" and the
// selection screen.

// The saved language id, or 0 when no usable language is saved (no file, no
// number, an id outside 10001 to 10008, or its text file missing, which is
// reported with "File error!" and a pause).
int read_saved_language();

// Writes the saved-language file; a file that cannot be written is reported
// with the alert and a pause, and nothing is saved.
void save_language(int language);

// The selection screen: a and s save Chinese or English, d keeps the old
// choice. Ends the program when "kvg.kvl" is missing.
void select_language();

// Runs the selection screen until a usable language is saved; returns it.
int establish_language();
