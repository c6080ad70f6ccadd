#pragma once
// The program's CP936 names and the UTF-16 names of the Windows system
// calls, for the Windows files of the platform layer.

#include <string>

// The UTF-16 name of a CP936 name; one below the current folder or the
// scratch folder keeps that folder's own name, characters CP936 lacks too.
std::wstring wide_name(const char* name);

// A UTF-16 name in CP936; a character CP936 lacks becomes "?".
std::string narrow_name(const wchar_t* name);
