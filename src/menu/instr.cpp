// The instructions screen: shown over the menu, left with a right click or with Esc held down.
#include "menu/instr.h"

#include "shell/pictures.h"
#include "shell/shell.h"

SDL_Color textColor = PROMPT_COLOUR;
SDL_Surface* message = nullptr;

namespace {

// Drains the queue; true when a right click was taken, which leaves what is queued behind it.
bool asteapta_click_dreapta() {
    while (ia_evenimentul()) {
        if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_RIGHT) {
            return true;
        }
    }
    return false;
}

}  // namespace

void instr() {
    bool termina = false;
    incarca_poza(Poza::background_instr);
    apply_surface(INSTR_X, INSTR_Y, background_instr, screen);
    message = randeaza_textul(PROMPT, textColor);
    apply_surface(PROMPT_X, PROMPT_Y, message, screen);
    prezinta_ecranul();
    while (!termina) {
        termina = asteapta_click_dreapta();
        if (keystates[SDLK_ESCAPE] != 0) {
            termina = true;
        }
        if (!termina) {
            asteapta_evenimentul();
        }
    }
    release_image(background_instr);
    release_image(message);
}
