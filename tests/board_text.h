// The game's board written in the level notation, for readable expectations and failures.
#pragma once

#include <string>
#include <vector>

// The board as the game holds it now, one line per row from row 0: '#' wall, '$' box, '.'
// target, '*' box on a target, '@' the man, '+' the man on a target, space floor. Spaces at the
// end of a line and empty lines at the end are left out, so that a level drawn at (0, 0) reads
// as it was drawn.
std::string board_text();

// Rows of the notation joined in the same form: each line without its closing spaces, ending in
// a newline, and no empty lines at the end.
std::string board_text(const std::vector<std::string>& rows);
