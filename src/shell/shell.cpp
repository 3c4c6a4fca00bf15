// The platform layer: starting and stopping SDL, loading and drawing pictures, waiting for input.
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <poll.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <iterator>

#include "shell/desktop.h"

SDL_Surface* screen = nullptr;
SDL_Event event;
bool eveniment_luat = false;
bool taste_tinute[SDLK_LAST] = {};
int conexiune_afisaj = -1;
Uint8* keystates = SDL_GetKeyState(nullptr);
TTF_Font* font = nullptr;

namespace {

// Finds SDL's connection to the X display of the window; false when the video driver has none.
bool afla_afisajul(SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return SDL_GetWMInfo(&info) > 0 && info.subsystem == SDL_SYSWM_X11 &&
           info.info.x11.display != nullptr;
}

// Makes a request on SDL's display connection, holding SDL's lock on it where SDL has one.
template <typename Cerere>
void pe_afisaj(const SDL_SysWMinfo& info, Cerere cerere) {
    if (info.info.x11.lock_func != nullptr) {
        info.info.x11.lock_func();
    }
    cerere(info.info.x11.display);
    if (info.info.x11.unlock_func != nullptr) {
        info.info.x11.unlock_func();
    }
}

// The X server repeats a held key as a release and a press with the same time stamp, and SDL
// merges such a pair into nothing only when it finds the press already queued behind the release.
// A loop that wakes on the first byte of input can read the release alone and take the press for
// a new key. With repeat made detectable the server sends presses only, and SDL drops them, since
// the key is down already: a held key stays one key-down.
void cere_repetare_detectabila(const SDL_SysWMinfo& info) {
    pe_afisaj(info, [](Display* display) {
        Bool supported = False;
        XkbSetDetectableAutoRepeat(display, True, &supported);
    });
}

// Finds the display connection of the window just opened, and sets its key repeat.
void pregateste_conexiunea() {
    SDL_SysWMinfo info;
    if (!afla_afisajul(info)) {
        conexiune_afisaj = -1;
        return;
    }
    cere_repetare_detectabila(info);
    conexiune_afisaj = ConnectionNumber(info.info.x11.display);
}

// Moves what the display sent into SDL's queue, then tells whether the queue is still empty.
bool coada_goala() {
    SDL_Event next;
    SDL_PumpEvents();
    return SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) <= 0;
}

// Moves what the display sent into SDL's queue, takes the requests to repaint out of it and, if
// there was one, presents the screen once for all of them.
void repara_fereastra() {
    SDL_Event expose;
    bool ceruta = false;
    SDL_PumpEvents();
    while (SDL_PeepEvents(&expose, 1, SDL_GETEVENT, SDL_VIDEOEXPOSEMASK) > 0) {
        ceruta = true;
    }
    if (ceruta) {
        prezinta_ecranul();
    }
}

// Whether any key of the keyboard is down now, as the X server sees it; false without X.
bool vreo_tasta_apasata() {
    SDL_SysWMinfo info;
    if (!afla_afisajul(info)) {
        return false;
    }
    char keys[32] = {};
    pe_afisaj(info, [&](Display* display) { XQueryKeymap(display, keys); });
    return std::any_of(std::begin(keys), std::end(keys), [](char byte) { return byte != 0; });
}

// Tells whether the event is a press that only continues a hold. When the window loses the
// keyboard's focus SDL releases the keys held, since it will not see their release; sdl12-compat
// presses them again when the focus comes back. Such a key's next press is the same hold, unless
// the focus came back with no key down: then every key was released meanwhile.
bool e_apasare_repetata() {
    switch (event.type) {
        case SDL_ACTIVEEVENT:
            if (event.active.gain == 1 && (event.active.state & SDL_APPINPUTFOCUS) != 0 &&
                !vreo_tasta_apasata()) {
                std::fill(std::begin(taste_tinute), std::end(taste_tinute), false);
            }
            return false;
        case SDL_KEYUP:
            taste_tinute[event.key.keysym.sym] = (SDL_GetAppState() & SDL_APPINPUTFOCUS) == 0;
            return false;
        case SDL_KEYDOWN: {
            const bool tinuta = taste_tinute[event.key.keysym.sym];
            taste_tinute[event.key.keysym.sym] = false;
            return tinuta;
        }
        default:
            return false;
    }
}

// Says on stderr which step of the start-up failed, with SDL's own account of why; always false.
bool esueaza(const char* pas) {
    std::fprintf(stderr, "pellimar: %s: %s\n", pas, SDL_GetError());
    return false;
}

// SDL turns Ctrl+C and a request to terminate into the window's close request, which the game
// honours only at the menu. The game writes no files, so these signals end it at once, as they
// end any program.
void lasa_semnalele() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

}  // namespace

void prezinta_ecranul() {
    SDL_Flip(screen);
}

bool ia_evenimentul() {
    while (SDL_PollEvent(&event) != 0) {
        eveniment_luat = true;
        if (event.type == SDL_VIDEOEXPOSE) {
            prezinta_ecranul();
        }
        if (!e_apasare_repetata()) {
            return true;
        }
    }
    return false;
}

// The pause is measured on SDL's clock, so that the repaints do not lengthen it.
void fa_pauza(Uint32 ms) {
    if (conexiune_afisaj < 0) {
        SDL_Delay(ms);
        return;
    }
    const Uint32 start = SDL_GetTicks();
    for (Uint32 trecut = 0; trecut < ms; trecut = SDL_GetTicks() - start) {
        repara_fereastra();
        SDL_Delay(std::min(ms - trecut, PAS_PAUZA_MS));
    }
}

// SDL has read everything the connection held when its queue was found empty, so the
// connection becomes readable exactly when new input arrives.
void asteapta_evenimentul() {
    if (eveniment_luat) {
        eveniment_luat = false;
        return;
    }
    if (!coada_goala()) {
        return;
    }
    // Without a connection (fd -1) poll only sleeps out the short step.
    pollfd conexiune = {conexiune_afisaj, POLLIN, 0};
    poll(&conexiune, 1, conexiune_afisaj < 0 ? PAS_ASTEPTARE_MS : ASTEPTARE_MAXIMA_MS);
}

SDL_Surface* load_image(std::string filename) {
    SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromFile(filename.c_str(), "rb"), 1);
    if (loaded == nullptr) {
        return nullptr;
    }
    SDL_Surface* converted = SDL_DisplayFormat(loaded);
    SDL_FreeSurface(loaded);
    return converted;
}

void key_magenta(SDL_Surface* picture) {
    SDL_SetColorKey(picture, SDL_SRCCOLORKEY,
                    SDL_MapRGB(screen->format, KEY_COLOUR.r, KEY_COLOUR.g, KEY_COLOUR.b));
}

SDL_Surface* randeaza_textul(const char* text, SDL_Color colour) {
    return font != nullptr ? TTF_RenderText_Solid(font, text, colour) : nullptr;
}

void release_image(SDL_Surface*& picture) {
    SDL_FreeSurface(picture);
    picture = nullptr;
}

void apply_surface(int x, int y, SDL_Surface* source, SDL_Surface* destination) {
    SDL_Rect offset;
    offset.x = static_cast<Sint16>(x);
    offset.y = static_cast<Sint16>(y);
    SDL_BlitSurface(source, nullptr, destination, &offset);
}

bool init() {
    if (SDL_Init(SDL_INIT_EVERYTHING) == -1) {
        return esueaza("cannot start SDL");
    }
    screen = SDL_SetVideoMode(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_BPP, 0);
    if (screen == nullptr) {
        return esueaza("cannot open the window");
    }
    if (TTF_Init() == -1) {
        return esueaza("cannot start the font library");
    }
    SDL_WM_SetCaption(WINDOW_CAPTION, nullptr);
    pregateste_conexiunea();
    lasa_semnalele();
    return true;
}

void load_play_pictures() {
    font = TTF_OpenFont(FONT_FILE, FONT_SIZE);
    incarca_pozele(Incarcare::la_pornire);
}

void clean_up() {
    release_pictures();
    if (font != nullptr) {
        TTF_CloseFont(font);
        font = nullptr;
    }
    TTF_Quit();
    SDL_Quit();
    conexiune_afisaj = -1;
}

void opreste_sdl() {
    SDL_Quit();
}

void reseteaza_evenimentele() {
    event = SDL_Event{};
    eveniment_luat = false;
    std::fill(std::begin(taste_tinute), std::end(taste_tinute), false);
}
