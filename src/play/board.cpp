// The board's grids and the state of play, all starting at zero.
#include "play/board.h"

short lvl[GRID_SIZE][GRID_SIZE];
short clvl[GRID_SIZE][GRID_SIZE];
short cutii[GRID_SIZE][GRID_SIZE];
short centre[GRID_SIZE][GRID_SIZE];
short ccutii[GRID_SIZE][GRID_SIZE];

SDL_Surface* om = nullptr;
short xom, yom;
short cxom, cyom;
short nrcutii;
short gata;
short reset;
short dirx, diry;
short escape;
short nivel;
bool termjoc;
short element;
short i, j;
