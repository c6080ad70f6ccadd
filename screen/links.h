#pragma once
// The outside addresses the program opens through the shell.

namespace links {

inline constexpr const char web_site[] = "https://www.kelvra.org/";
inline constexpr const char author_mail[] = "mailto:author@kelvra.org?subject=Get in touch with author";
inline constexpr const char program_download[] = "https://www.kelvra.org/download/";
inline constexpr const char plugin_download[] = "https://www.kelvra.org/plug-ins/";
// The help file that ships beside the program, by its name in the current
// directory.
inline constexpr const char help_file[] = "help.chm";

}  // namespace links

// Targets of open_link.
inline constexpr int link_web_site = 1001;
inline constexpr int link_author_mail = 1002;
inline constexpr int link_program_download = 1003;
inline constexpr int link_help_file = 1004;

// Opens one of the targets above; 1 when the shell took it, else 0.
int open_link(int target);

// Opens the help file; 1 when it opened, 0 when the help texts were shown.
int show_help(int language);
