// The console's calls and signals that Linux has beyond POSIX.

#include "platform/posix_system.h"

#include <signal.h>
#include <sys/prctl.h>

// A core limit of 0 would not do: a core_pattern that pipes to a program
// takes the core whatever the limit.
void forbid_core_file() { prctl(PR_SET_DUMPABLE, 0, 0, 0, 0); }

bool system_signal_ends_by_default(int sig) { return sig == SIGSTKFLT || sig == SIGIO || sig == SIGPWR; }
