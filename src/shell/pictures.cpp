// The picture handles of the catalogue, each null until the platform layer loads it.
#include "shell/pictures.h"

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
SDL_Surface* om_sus = nullptr;
SDL_Surface* om_jos = nullptr;
SDL_Surface* om_dreapta = nullptr;
SDL_Surface* om_stanga = nullptr;
