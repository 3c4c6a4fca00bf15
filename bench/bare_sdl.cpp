// The yardstick of the window benchmark: a bare SDL program that opens the game's window, presents
// one picture and waits to be ended, or times a number of presents and prints their mean.
// Usage: bare_sdl PICTURE [PRESENTS]
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "shell/window.h"

int main(int argc, char* argv[]) {
    if (argc < 2 || SDL_Init(SDL_INIT_VIDEO) == -1) {
        std::fprintf(stderr, "usage: bare_sdl PICTURE [PRESENTS]\n");
        return 64;
    }
    SDL_Surface* screen = SDL_SetVideoMode(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_BPP, 0);
    SDL_Surface* picture = SDL_LoadBMP(argv[1]);
    if (screen == nullptr || picture == nullptr) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_WM_SetCaption(WINDOW_CAPTION, nullptr);
    SDL_BlitSurface(picture, nullptr, screen, nullptr);
    SDL_Flip(screen);
    const int presents = argc > 2 ? std::atoi(argv[2]) : 0;
    if (presents <= 0) {
        SDL_Event event;
        while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
        }
    } else {
        const auto began = std::chrono::steady_clock::now();
        for (int n = 0; n < presents; n++) {
            SDL_Flip(screen);
        }
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - began;
        std::printf("%.3f\n", took.count() / presents);
    }
    SDL_FreeSurface(picture);
    SDL_Quit();
    return 0;
}
