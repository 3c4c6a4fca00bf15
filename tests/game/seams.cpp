// The wrapped SDL calls behind the test seams (linked with -Wl,--wrap=...).
#include "seams.h"

#include <SDL_ttf.h>
#include <poll.h>

#include <set>

int flip_count = 0;
std::vector<Uint32> delays;
std::function<void()> on_flip;
std::vector<int> waits;
std::function<void()> on_wait;

namespace {

std::set<SDL_Surface*>& tracked() {
    static std::set<SDL_Surface*> surfaces;
    return surfaces;
}

SDL_Surface* track(SDL_Surface* surface) {
    if (surface != nullptr) {
        tracked().insert(surface);
    }
    return surface;
}

}  // namespace

void clear_seams() {
    flip_count = 0;
    delays.clear();
    on_flip = nullptr;
    waits.clear();
    on_wait = nullptr;
}

std::size_t live_surfaces() {
    return tracked().size();
}

extern "C" {

int __real_SDL_Flip(SDL_Surface* surface);
SDL_Surface* __real_SDL_LoadBMP_RW(SDL_RWops* src, int freesrc);
SDL_Surface* __real_SDL_DisplayFormat(SDL_Surface* surface);
SDL_Surface* __real_TTF_RenderText_Solid(TTF_Font* font, const char* text, SDL_Color fg);
void __real_SDL_FreeSurface(SDL_Surface* surface);

int __wrap_SDL_Flip(SDL_Surface* surface) {
    flip_count++;
    if (on_flip) {
        on_flip();
    }
    return __real_SDL_Flip(surface);
}

void __wrap_SDL_Delay(Uint32 ms) {
    delays.push_back(ms);
}

// The game waits for input only through poll; the wait ends at once, as if its bound had passed.
int __wrap_poll(pollfd*, nfds_t, int timeout_ms) {
    waits.push_back(timeout_ms);
    if (on_wait) {
        on_wait();
    }
    return 0;
}

SDL_Surface* __wrap_SDL_LoadBMP_RW(SDL_RWops* src, int freesrc) {
    return track(__real_SDL_LoadBMP_RW(src, freesrc));
}

SDL_Surface* __wrap_SDL_DisplayFormat(SDL_Surface* surface) {
    return track(__real_SDL_DisplayFormat(surface));
}

SDL_Surface* __wrap_TTF_RenderText_Solid(TTF_Font* font, const char* text, SDL_Color fg) {
    return track(__real_TTF_RenderText_Solid(font, text, fg));
}

void __wrap_SDL_FreeSurface(SDL_Surface* surface) {
    tracked().erase(surface);
    __real_SDL_FreeSurface(surface);
}
}
