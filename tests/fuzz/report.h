// Where the play target's findings are written: a copy of the standard error made at the start,
// which stays the terminal's when libFuzzer silences the game's own messages (-close_fd_mask=2).
#pragma once

#include <cstdio>

// Keeps a copy of the standard error; called before libFuzzer closes it.
void keep_report_stream();

// The copy kept, or the standard error itself before keep_report_stream.
std::FILE* report_stream();
