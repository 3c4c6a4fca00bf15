// The fuzz target's linker seams over SDL: no pause sleeps and no picture is copied, but every
// drawing must land whole inside its destination.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

// A blit whose destination rectangle does not lie inside the destination surface.
void abort_on_stray_drawing(const SDL_Surface* source, const SDL_Surface* destination,
                            const SDL_Rect* at) {
    const int x = at == nullptr ? 0 : at->x;
    const int y = at == nullptr ? 0 : at->y;
    if (x >= 0 && y >= 0 && x + source->w <= destination->w && y + source->h <= destination->h) {
        return;
    }
    std::fprintf(stderr, "a %dx%d picture drawn at (%d, %d) leaves the %dx%d surface\n", source->w,
                 source->h, x, y, destination->w, destination->h);
    std::abort();
}

}  // namespace

extern "C" {

void __wrap_SDL_Delay(Uint32 ms) {
    static_cast<void>(ms);
}

// The game always draws whole pictures (no source rectangle); the pixels themselves are never
// looked at, so copying them would only cost time. A missing picture fails as SDL fails it.
int __wrap_SDL_UpperBlit(SDL_Surface* source, SDL_Rect* source_rect, SDL_Surface* destination,
                         SDL_Rect* destination_rect) {
    if (source == nullptr || destination == nullptr) {
        SDL_SetError("SDL_UpperBlit: passed a NULL surface");
        return -1;
    }
    if (source_rect != nullptr) {
        std::fprintf(stderr, "the game drew part of a picture\n");
        std::abort();
    }
    abort_on_stray_drawing(source, destination, destination_rect);
    return 0;
}
}
