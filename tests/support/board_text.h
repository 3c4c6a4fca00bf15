// The game's board written in the level notation, for readable expectations and failures.
#pragma once

#include <string>
#include <vector>

// The board as the game holds it now, one line per row from row 0, written by the level tool's
// writer: '#' wall, '$' box, '.' target, '*' box on a target, '@' the man, '+' the man on a
// target, space floor, and '!' for what the notation cannot draw (the man standing on a wall or
// a box, a box on a wall). Floor at the end of a line and empty lines at the end are left out,
// so that a level drawn at (0, 0) reads as it was drawn.
std::string board_text();

// Rows of the notation, read by the level tool's reader and written back in the same form; a
// character the notation does not know throws std::invalid_argument.
std::string board_text(const std::vector<std::string>& rows);
