// The catalogue of the game's pictures, as data: each picture's file, its colour key, when it loads
// and the handle it loads into. Loading and releasing them is the platform layer's.
#pragma once

#include <SDL.h>

#include <cstddef>

// The pictures. Each is null until loaded and stays null when its file did not load.
// Start-up loads the play pictures; clean_up releases them.
extern SDL_Surface* wall;    // a wall cell
extern SDL_Surface* cutie;   // a box, magenta-keyed
extern SDL_Surface* centru;  // a target cell, opaque
extern SDL_Surface* tema;    // the play background, the floor over the whole window
extern SDL_Surface* fundal;  // a floor cell, opaque
extern SDL_Surface* omulet;  // the man where a level places him, magenta-keyed
extern SDL_Surface* final;   // the picture after the tenth level
// The menu pictures, loaded once by incarca_butoane; clean_up releases them.
extern SDL_Surface* background;
extern SDL_Surface* buton_start;
extern SDL_Surface* buton_instructiuni;
extern SDL_Surface* buton_iesi;
// The instructions picture, held only while that screen is open.
extern SDL_Surface* background_instr;
// The man's four facing pictures, magenta-keyed, loaded by the event drain the first time their
// arrow is pressed and kept until clean_up.
extern SDL_Surface* om_sus;
extern SDL_Surface* om_jos;
extern SDL_Surface* om_dreapta;
extern SDL_Surface* om_stanga;

// Every picture file of the game, named as its handle. A new one goes before om_stanga, which
// stays last: the check below the catalogue counts the pictures up to it.
enum class Poza {
    wall,
    cutie,
    centru,
    tema,
    fundal,
    omulet,
    final,
    background,
    buton_start,
    buton_instructiuni,
    buton_iesi,
    background_instr,
    om_sus,
    om_jos,
    om_dreapta,
    om_stanga,
};

// When a picture is loaded.
enum class Incarcare {
    la_pornire,       // once, by the start-up sequence
    cu_meniul,        // once, by incarca_butoane when the menu is set up
    la_instructiuni,  // at every opening of the instructions screen, released when it closes
    la_sageata,       // the first time its arrow key is pressed during play
};

// One row of the catalogue.
struct FisaPozei {
    Poza poza;
    const char* fisier;    // the file, relative to the game's working directory
    bool cu_cheie;         // its magenta pixels show what lies beneath
    Incarcare cand;        // when it is loaded
    SDL_Surface** handle;  // the global that holds it
};

// The colour that keyed pictures leave transparent: exactly magenta.
constexpr SDL_Color KEY_COLOUR = {255, 0, 255, 0};

// The catalogue, in the order of Poza; the pictures of one time of loading are loaded in this
// order.
constexpr FisaPozei POZE[] = {
    {Poza::wall, "images/wall.bmp", false, Incarcare::la_pornire, &wall},
    {Poza::cutie, "images/box.bmp", true, Incarcare::la_pornire, &cutie},
    {Poza::centru, "images/centru.bmp", false, Incarcare::la_pornire, &centru},
    {Poza::tema, "images/background.bmp", false, Incarcare::la_pornire, &tema},
    {Poza::fundal, "images/fundal.bmp", false, Incarcare::la_pornire, &fundal},
    {Poza::omulet, "images/omulet.bmp", true, Incarcare::la_pornire, &omulet},
    {Poza::final, "images/final.bmp", false, Incarcare::la_pornire, &final},
    {Poza::background, "images/menu_background.bmp", false, Incarcare::cu_meniul, &background},
    {Poza::buton_start, "images/menu_start.bmp", false, Incarcare::cu_meniul, &buton_start},
    {Poza::buton_instructiuni, "images/menu_instructiuni.bmp", false, Incarcare::cu_meniul,
     &buton_instructiuni},
    {Poza::buton_iesi, "images/menu_iesi.bmp", false, Incarcare::cu_meniul, &buton_iesi},
    {Poza::background_instr, "images/instructiuni.bmp", false, Incarcare::la_instructiuni,
     &background_instr},
    {Poza::om_sus, "images/om_sus.bmp", true, Incarcare::la_sageata, &om_sus},
    {Poza::om_jos, "images/om_jos.bmp", true, Incarcare::la_sageata, &om_jos},
    {Poza::om_dreapta, "images/om_dreapta.bmp", true, Incarcare::la_sageata, &om_dreapta},
    {Poza::om_stanga, "images/om_stanga.bmp", true, Incarcare::la_sageata, &om_stanga},
};

constexpr std::size_t NUMAR_POZE = sizeof POZE / sizeof POZE[0];

// The catalogue's row of a picture.
constexpr const FisaPozei& fisa(Poza poza) {
    return POZE[static_cast<std::size_t>(poza)];
}

// Every row stands at the place of its picture, so fisa needs no search.
constexpr bool in_ordinea_pozelor() {
    for (std::size_t k = 0; k < NUMAR_POZE; ++k) {
        if (static_cast<std::size_t>(POZE[k].poza) != k) {
            return false;
        }
    }
    return static_cast<std::size_t>(Poza::om_stanga) + 1 == NUMAR_POZE;
}
static_assert(in_ordinea_pozelor(), "POZE lists every picture once, in the order of Poza");
