// The linker seam that keeps the game's pauses from sleeping (linked with -Wl,--wrap=SDL_Delay).
#include <SDL.h>

extern "C" void __wrap_SDL_Delay(Uint32 ms) {
    static_cast<void>(ms);
}
