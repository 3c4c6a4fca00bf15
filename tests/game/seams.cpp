// The wrapped SDL calls behind the test seams (linked with -Wl,--wrap=...).
#include "seams.h"

#include <SDL_ttf.h>

#include <set>

#include "sdl_stand_ins.h"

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

// The game waits for input only through poll; the wait ends at once, as if its bound had passed.
void record_wait(int timeout_ms) {
    waits.push_back(timeout_ms);
    if (on_wait) {
        on_wait();
    }
}

// The stand-ins' hooks, set before any test runs.
const bool hooked = [] {
    on_pause = [](Uint32 ms) { delays.push_back(ms); };
    on_input_wait = record_wait;
    on_load_picture = [](SDL_RWops* source, int free_source) {
        return track(sdl_load_picture(source, free_source));
    };
    on_convert_picture = [](SDL_Surface* picture) { return track(sdl_convert_picture(picture)); };
    return true;
}();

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
SDL_Surface* __real_TTF_RenderText_Solid(TTF_Font* font, const char* text, SDL_Color fg);
void __real_SDL_FreeSurface(SDL_Surface* surface);

int __wrap_SDL_Flip(SDL_Surface* surface) {
    flip_count++;
    if (on_flip) {
        on_flip();
    }
    return __real_SDL_Flip(surface);
}

SDL_Surface* __wrap_TTF_RenderText_Solid(TTF_Font* font, const char* text, SDL_Color fg) {
    return track(__real_TTF_RenderText_Solid(font, text, fg));
}

void __wrap_SDL_FreeSurface(SDL_Surface* surface) {
    tracked().erase(surface);
    __real_SDL_FreeSurface(surface);
}
}
