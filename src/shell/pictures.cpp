// The picture handles and their loading by the catalogue.
#include "shell/pictures.h"

#include "shell/shell.h"

SDL_Surface* wall = nullptr;
SDL_Surface* cutie = nullptr;
SDL_Surface* centru = nullptr;
SDL_Surface* tema = nullptr;
SDL_Surface* fundal = nullptr;
SDL_Surface* omulet = nullptr;
SDL_Surface* final = nullptr;
SDL_Surface* background = nullptr;
SDL_Surface* buton_start = nullptr;
SDL_Surface* buton_instructiuni = nullptr;
SDL_Surface* buton_iesi = nullptr;
SDL_Surface* background_instr = nullptr;
SDL_Surface* message = nullptr;
SDL_Surface* om_sus = nullptr;
SDL_Surface* om_jos = nullptr;
SDL_Surface* om_dreapta = nullptr;
SDL_Surface* om_stanga = nullptr;

void incarca_poza(Poza poza) {
    const FisaPozei& rand = fisa(poza);
    SDL_Surface* picture = load_image(rand.fisier);
    if (picture != nullptr && rand.cu_cheie) {
        SDL_SetColorKey(picture, SDL_SRCCOLORKEY,
                        SDL_MapRGB(screen->format, KEY_COLOUR.r, KEY_COLOUR.g, KEY_COLOUR.b));
    }
    *rand.handle = picture;
}

void incarca_pozele(Incarcare cand) {
    for (const FisaPozei& rand : POZE) {
        if (rand.cand == cand) {
            incarca_poza(rand.poza);
        }
    }
}
