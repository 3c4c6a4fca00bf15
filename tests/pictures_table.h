// The game's pictures as the tests know them: a value per picture handle, its file, its colour key.
#pragma once

#include <SDL.h>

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

struct PozaFisier {
    Poza poza;
    const char* file;
    bool keyed;
};

constexpr PozaFisier POZE[] = {
    {Poza::wall, "images/wall.bmp", false},
    {Poza::cutie, "images/box.bmp", true},
    {Poza::centru, "images/centru.bmp", false},
    {Poza::tema, "images/background.bmp", false},
    {Poza::fundal, "images/fundal.bmp", false},
    {Poza::omulet, "images/omulet.bmp", true},
    {Poza::final, "images/final.bmp", false},
    {Poza::background, "images/menu_background.bmp", false},
    {Poza::buton_start, "images/menu_start.bmp", false},
    {Poza::buton_instructiuni, "images/menu_instructiuni.bmp", false},
    {Poza::buton_iesi, "images/menu_iesi.bmp", false},
    {Poza::background_instr, "images/instructiuni.bmp", false},
    {Poza::om_sus, "images/om_sus.bmp", true},
    {Poza::om_jos, "images/om_jos.bmp", true},
    {Poza::om_dreapta, "images/om_dreapta.bmp", true},
    {Poza::om_stanga, "images/om_stanga.bmp", true},
};

// The colour that a keyed picture shows as transparent.
constexpr SDL_Color CULOARE_CHEIE = {255, 0, 255, 0};
