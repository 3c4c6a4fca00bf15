// The fuzz target's linker seams over SDL: no pause or wait sleeps, SDL, the window and the font
// start once for all inputs, no picture is copied, opened or read twice, but every drawing must
// land whole inside its destination.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "report.h"
#include "sdl_stand_ins.h"

namespace {

// The file the game last opened for reading.
std::string opened_file;

// The pictures read from each file, and each picture's conversion to the screen's format. They
// hold a reference of their own, so that the game's releases never free them, and live as long
// as the process (never destroyed, so that the leak check at the exit still finds them).
std::map<std::string, SDL_Surface*>& read_pictures() {
    static auto* pictures = new std::map<std::string, SDL_Surface*>;
    return *pictures;
}

std::map<SDL_Surface*, SDL_Surface*>& converted_pictures() {
    static auto* pictures = new std::map<SDL_Surface*, SDL_Surface*>;
    return *pictures;
}

SDL_Surface* shared(SDL_Surface* picture) {
    picture->refcount++;
    return picture;
}

// A blit whose destination rectangle does not lie inside the destination surface.
void abort_on_stray_drawing(const SDL_Surface* source, const SDL_Surface* destination,
                            const SDL_Rect* at) {
    const int x = at == nullptr ? 0 : at->x;
    const int y = at == nullptr ? 0 : at->y;
    if (x >= 0 && y >= 0 && x + source->w <= destination->w && y + source->h <= destination->h) {
        return;
    }
    std::fprintf(report_stream(), "a %dx%d picture drawn at (%d, %d) leaves the %dx%d surface\n",
                 source->w, source->h, x, y, destination->w, destination->h);
    std::abort();
}

// Every input starts the game anew, and the game reads every picture again: from the second
// time on, a file already read gives the same picture (a failed read is tried again).
SDL_Surface* load_once(SDL_RWops* source, int free_source) {
    const auto known = read_pictures().find(opened_file);
    if (known == read_pictures().end()) {
        SDL_Surface* picture = sdl_load_picture(source, free_source);
        if (picture != nullptr) {
            read_pictures()[opened_file] = shared(picture);
        }
        return picture;
    }
    if (free_source != 0 && source != nullptr) {
        SDL_RWclose(source);
    }
    return shared(known->second);
}

// The screen's format is the same at every start, so each picture is converted once.
SDL_Surface* convert_once(SDL_Surface* picture) {
    const auto known = converted_pictures().find(picture);
    if (known == converted_pictures().end()) {
        SDL_Surface* converted = sdl_convert_picture(picture);
        if (converted != nullptr) {
            converted_pictures()[picture] = shared(converted);
        }
        return converted;
    }
    return shared(known->second);
}

// The stand-ins' hooks for the pictures, set before any input runs; the pauses and the waits go
// to the target's own hooks.
const bool hooked = [] {
    on_load_picture = load_once;
    on_convert_picture = convert_once;
    return true;
}();

}  // namespace

extern "C" {

int __real_SDL_Init(Uint32 flags);
SDL_Surface* __real_SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags);
int __real_TTF_Init();
TTF_Font* __real_TTF_OpenFont(const char* file, int size);
SDL_RWops* __real_SDL_RWFromFile(const char* file, const char* mode);

// A picture file read before is not opened again: its picture is handed out again below.
SDL_RWops* __wrap_SDL_RWFromFile(const char* file, const char* mode) {
    opened_file = file;
    if (read_pictures().count(opened_file) != 0) {
        static const char nothing = 0;
        return SDL_RWFromConstMem(&nothing, 0);
    }
    return __real_SDL_RWFromFile(file, mode);
}

// Every input runs the game from its start to its end: SDL, its window and the font library start
// once, and the game's later starts and shutdowns keep them, as they keep the screen's surface
// and the font. Starting SDL again for every input made each one take about 70 ms.
int __wrap_SDL_Init(Uint32 flags) {
    static const int started = __real_SDL_Init(flags);
    return started;
}

void __wrap_SDL_Quit() {}

SDL_Surface* __wrap_SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags) {
    static SDL_Surface* const window = __real_SDL_SetVideoMode(width, height, bpp, flags);
    return window;
}

int __wrap_TTF_Init() {
    static const int started = __real_TTF_Init();
    return started;
}

void __wrap_TTF_Quit() {}

TTF_Font* __wrap_TTF_OpenFont(const char* file, int size) {
    static TTF_Font* const font = __real_TTF_OpenFont(file, size);
    return font;
}

void __wrap_TTF_CloseFont(TTF_Font* font) {
    static_cast<void>(font);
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
        std::fprintf(report_stream(), "the game drew part of a picture\n");
        std::abort();
    }
    abort_on_stray_drawing(source, destination, destination_rect);
    return 0;
}
}
