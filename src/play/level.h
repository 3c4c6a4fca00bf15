// The level file and the loading of one level onto the board and the screen.
#pragma once

#include <fstream>

#include "play/facts.h"

// The level stream, opened before main; closed by the Esc exit, reopened by the next loading.
extern std::ifstream fin;

// Reads the next level from fin into the grids and draws it, presenting after every wall, box
// and target cell and once more when the whole level is drawn. Reopens the file first when
// escape is set. False as soon as a read fails; nothing more is read, drawn or presented then.
bool incarca_nivel();

// Opens the level stream anew on the level file of the current directory, as at program start,
// for a new run: the tests and the fuzz target run the game many times in one process.
void redeschide_fisierul();
