// SDL's pauses, waits for input and picture reads, wrapped: each goes to its program's hook.
#include "sdl_stand_ins.h"

#include <poll.h>

// The four hooks start unset: until a program sets one, its wrapper below falls back to SDL's own
// function for the two picture calls, and to doing nothing for pauses and waits.
void (*on_pause)(Uint32 ms) = nullptr;
void (*on_input_wait)(int timeout_ms) = nullptr;
SDL_Surface* (*on_load_picture)(SDL_RWops* source, int free_source) = nullptr;
SDL_Surface* (*on_convert_picture)(SDL_Surface* picture) = nullptr;

extern "C" {

// Under -Wl,--wrap the linker binds these __real_ names to SDL's own functions, while the game's
// calls to SDL go to the __wrap_ functions below.
SDL_Surface* __real_SDL_LoadBMP_RW(SDL_RWops* source, int free_source);
SDL_Surface* __real_SDL_DisplayFormat(SDL_Surface* picture);

void __wrap_SDL_Delay(Uint32 ms) {
    if (on_pause != nullptr) {
        on_pause(ms);
    }
}

// The descriptors are ignored and 0 is returned, which poll's callers read as no descriptor ready,
// so each wait ends as a timeout.
int __wrap_poll(pollfd*, nfds_t, int timeout_ms) {
    if (on_input_wait != nullptr) {
        on_input_wait(timeout_ms);
    }
    return 0;
}

SDL_Surface* __wrap_SDL_LoadBMP_RW(SDL_RWops* source, int free_source) {
    return on_load_picture != nullptr ? on_load_picture(source, free_source)
                                      : __real_SDL_LoadBMP_RW(source, free_source);
}

SDL_Surface* __wrap_SDL_DisplayFormat(SDL_Surface* picture) {
    return on_convert_picture != nullptr ? on_convert_picture(picture)
                                         : __real_SDL_DisplayFormat(picture);
}
}

// These go straight to the __real_ functions, so a hook can use SDL's own reading without coming
// back through its own wrapper.
SDL_Surface* sdl_load_picture(SDL_RWops* source, int free_source) {
    return __real_SDL_LoadBMP_RW(source, free_source);
}

SDL_Surface* sdl_convert_picture(SDL_Surface* picture) {
    return __real_SDL_DisplayFormat(picture);
}
