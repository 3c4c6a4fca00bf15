// The catalogue's pictures loaded into their handles and released, the same in both halves of the
// platform layer: each half reads a picture and gives it its colour key in its own way.
#include "shell/shell.h"

void incarca_poza(Poza poza) {
    const FisaPozei& rand = fisa(poza);
    SDL_Surface* picture = load_image(rand.fisier);
    if (picture != nullptr && rand.cu_cheie) {
        key_magenta(picture);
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

void release_pictures() {
    for (const FisaPozei& rand : POZE) {
        release_image(*rand.handle);
    }
}
