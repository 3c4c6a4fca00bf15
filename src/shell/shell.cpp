// The platform layer: starting and stopping SDL, loading and drawing pictures, waiting for input.
#include "shell/shell.h"

#include <SDL_syswm.h>
#include <poll.h>

SDL_Surface* screen = nullptr;
SDL_Event event;
bool eveniment_luat = false;
Uint8* keystates = SDL_GetKeyState(nullptr);
TTF_Font* font = nullptr;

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
SDL_Surface* message = nullptr;
SDL_Surface* om_sus = nullptr;
SDL_Surface* om_jos = nullptr;
SDL_Surface* om_dreapta = nullptr;
SDL_Surface* om_stanga = nullptr;
SDL_Surface* om = nullptr;

namespace {

constexpr Uint8 KEY_RED = 255;
constexpr Uint8 KEY_GREEN = 0;
constexpr Uint8 KEY_BLUE = 255;

// The descriptor of the display connection that SDL reads its events from, or -1 when the video
// driver has none that the game can wait on.
int conexiunea_afisajului() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) {
        return -1;
    }
    return ConnectionNumber(info.info.x11.display);
}

// Moves what the display sent into SDL's queue, then tells whether the queue is still empty.
bool coada_goala() {
    SDL_Event next;
    SDL_PumpEvents();
    return SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) <= 0;
}

}  // namespace

bool ia_evenimentul() {
    if (SDL_PollEvent(&event) == 0) {
        return false;
    }
    eveniment_luat = true;
    return true;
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
    // Without a connection (fd -1) poll only sleeps out the bound.
    pollfd conexiune = {conexiunea_afisajului(), POLLIN, 0};
    poll(&conexiune, 1, ASTEPTARE_MAXIMA_MS);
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

void release_image(SDL_Surface*& picture) {
    SDL_FreeSurface(picture);
    picture = nullptr;
}

SDL_Surface* load_keyed_image(const std::string& filename) {
    SDL_Surface* picture = load_image(filename);
    if (picture != nullptr) {
        SDL_SetColorKey(picture, SDL_SRCCOLORKEY,
                        SDL_MapRGB(screen->format, KEY_RED, KEY_GREEN, KEY_BLUE));
    }
    return picture;
}

void apply_surface(int x, int y, SDL_Surface* source, SDL_Surface* destination) {
    SDL_Rect offset;
    offset.x = static_cast<Sint16>(x);
    offset.y = static_cast<Sint16>(y);
    SDL_BlitSurface(source, nullptr, destination, &offset);
}

bool init() {
    if (SDL_Init(SDL_INIT_EVERYTHING) == -1) {
        return false;
    }
    screen = SDL_SetVideoMode(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_BPP, 0);
    if (screen == nullptr) {
        return false;
    }
    if (TTF_Init() == -1) {
        return false;
    }
    SDL_WM_SetCaption(WINDOW_CAPTION, nullptr);
    return true;
}

void load_play_pictures() {
    font = TTF_OpenFont(FONT_FILE, FONT_SIZE);
    wall = load_image("images/wall.bmp");
    cutie = load_keyed_image("images/box.bmp");
    centru = load_image("images/centru.bmp");
    tema = load_image("images/background.bmp");
    fundal = load_image("images/fundal.bmp");
    omulet = load_keyed_image("images/omulet.bmp");
    final = load_image("images/final.bmp");
}

void clean_up() {
    for (SDL_Surface** picture :
         {&buton_start, &buton_instructiuni, &buton_iesi, &wall, &cutie, &centru, &background,
          &message, &final, &fundal, &tema, &omulet, &om_sus, &om_jos, &om_dreapta, &om_stanga}) {
        release_image(*picture);
    }
    om = nullptr;
    if (font != nullptr) {
        TTF_CloseFont(font);
        font = nullptr;
    }
    TTF_Quit();
    SDL_Quit();
}
