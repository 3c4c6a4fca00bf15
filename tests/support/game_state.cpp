// Puts the game's globals back as a fresh start of the program has them.
#include "game_state.h"

#include "flow/flow.h"
#include "menu/menu.h"
#include "play/board.h"
#include "play/level.h"
#include "shell/shell.h"

void reset_game_state() {
    reseteaza_tabla();
    reseteaza_fluxul();
    reseteaza_butoanele();
    reseteaza_evenimentele();
    redeschide_fisierul();
}
