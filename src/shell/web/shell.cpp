// The platform layer in the browser: the game's screen in memory, put on the page's canvas at
// every present; pictures read from the page's files; events from the page; waits that yield.
#include "shell/shell.h"

#include <emscripten.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "shell/web/page.h"

namespace {

// The keys whose state the table holds: those named by one character, Esc among them.
constexpr int TASTE_IN_TABEL = 128;
Uint8 taste_apasate[TASTE_IN_TABEL] = {};

// The longest a screen's loop gives the browser before it looks at the queue again, in ms.
constexpr unsigned PAS_ASTEPTARE_MS = 10;

}  // namespace

SDL_Surface* screen = nullptr;
SDL_Event event;
bool eveniment_luat = false;
Uint8* keystates = taste_apasate;

namespace {

// A pixel in the screen's format: its bytes in memory are red, green, blue and alpha, as the
// canvas takes them, every pixel opaque.
Uint32 pixel(Uint8 r, Uint8 g, Uint8 b) {
    return static_cast<Uint32>(r) | static_cast<Uint32>(g) << 8 | static_cast<Uint32>(b) << 16 |
           0xff000000u;
}

const Uint32 CHEIE = pixel(KEY_COLOUR.r, KEY_COLOUR.g, KEY_COLOUR.b);

SDL_Surface* picture_of_size(int w, int h) {
    SDL_Surface* picture = new SDL_Surface{};
    picture->w = w;
    picture->h = h;
    picture->pitch = w * static_cast<int>(sizeof(Uint32));
    picture->pixels = new Uint32[static_cast<std::size_t>(w) * static_cast<std::size_t>(h)]();
    return picture;
}

Uint32* row_of(SDL_Surface* picture, int row) {
    return static_cast<Uint32*>(picture->pixels) + static_cast<std::ptrdiff_t>(row) * picture->w;
}

void free_picture(SDL_Surface* picture) {
    if (picture != nullptr) {
        delete[] static_cast<Uint32*>(picture->pixels);
        delete picture;
    }
}

// The whole file in one read, its size taken first; empty when it cannot be read.
std::vector<Uint8> read_file(const std::string& filename) {
    std::ifstream in(filename, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    std::vector<Uint8> bytes(static_cast<std::size_t>(std::max<std::streamoff>(size, 0)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

Uint32 little_endian(const std::vector<Uint8>& bytes, std::size_t at, int count) {
    Uint32 value = 0;
    for (int k = count - 1; k >= 0; k--) {
        value = value << 8 | bytes[at + static_cast<std::size_t>(k)];
    }
    return value;
}

// The layout of an uncompressed BMP picture of 24 or 32 bits per pixel, as SDL reads it.
struct Bmp {
    std::size_t data;  // where the pixel rows begin
    int w, h;
    int bytes_per_pixel;
    std::size_t pitch;  // each row padded to four bytes
    bool bottom_up;
};

constexpr std::size_t BMP_HEADERS = 54;  // the file's header and the smallest picture header

bool read_layout(const std::vector<Uint8>& bytes, Bmp& bmp) {
    if (bytes.size() < BMP_HEADERS || bytes[0] != 'B' || bytes[1] != 'M' ||
        little_endian(bytes, 14, 4) < 40 || little_endian(bytes, 26, 2) != 1 ||
        little_endian(bytes, 30, 4) != 0) {
        return false;
    }
    const int bits = static_cast<int>(little_endian(bytes, 28, 2));
    const auto width = static_cast<Sint32>(little_endian(bytes, 18, 4));
    const auto height = static_cast<Sint32>(little_endian(bytes, 22, 4));
    if ((bits != 24 && bits != 32) || width <= 0 || height == 0 || width > 0xffff ||
        height > 0xffff || height < -0xffff) {
        return false;
    }
    bmp.data = little_endian(bytes, 10, 4);
    bmp.w = width;
    bmp.h = height > 0 ? height : -height;
    bmp.bytes_per_pixel = bits / 8;
    bmp.pitch =
        (static_cast<std::size_t>(bmp.w) * static_cast<std::size_t>(bmp.bytes_per_pixel) + 3) &
        ~static_cast<std::size_t>(3);
    bmp.bottom_up = height > 0;
    return bmp.data <= bytes.size() &&
           (bytes.size() - bmp.data) / bmp.pitch >= static_cast<std::size_t>(bmp.h);
}

SDL_Surface* decode(const std::vector<Uint8>& bytes, const Bmp& bmp) {
    SDL_Surface* picture = picture_of_size(bmp.w, bmp.h);
    for (int row = 0; row < bmp.h; row++) {
        const int stored = bmp.bottom_up ? bmp.h - 1 - row : row;
        const Uint8* from = bytes.data() + bmp.data + static_cast<std::size_t>(stored) * bmp.pitch;
        Uint32* to = row_of(picture, row);
        for (int col = 0; col < bmp.w; col++, from += bmp.bytes_per_pixel) {
            to[col] = pixel(from[2], from[1], from[0]);
        }
    }
    return picture;
}

// The pictures of texts that the build rendered with the game's font: fonts/texts.txt holds a
// line "red green blue file text" for each. Without it, or without the text's line, no text.
std::string rendered_text_file(const char* text, SDL_Color colour) {
    std::ifstream index(TEXTS_FILE);
    for (std::string line; std::getline(index, line);) {
        std::istringstream fields(line);
        int r = 0, g = 0, b = 0;
        std::string file;
        fields >> r >> g >> b >> file;
        fields.get();
        std::string rest;
        std::getline(fields, rest);
        if (fields && r == colour.r && g == colour.g && b == colour.b && rest == text) {
            return file;
        }
    }
    return "";
}

// The event the page gave, as SDL would have queued it.
void fill_event(const PageEvent& given) {
    event = SDL_Event{};
    event.type = given.kind == PageEvent::key_down      ? SDL_KEYDOWN
                 : given.kind == PageEvent::key_up      ? SDL_KEYUP
                 : given.kind == PageEvent::button_down ? SDL_MOUSEBUTTONDOWN
                                                        : SDL_MOUSEBUTTONUP;
    if (given.kind == PageEvent::key_down || given.kind == PageEvent::key_up) {
        event.key.keysym.sym = static_cast<SDLKey>(given.key);
        event.key.state = given.kind == PageEvent::key_down ? SDL_PRESSED : SDL_RELEASED;
        return;
    }
    event.button.button = static_cast<Uint8>(given.button);
    event.button.state = given.kind == PageEvent::button_down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = given.x;
    event.button.y = given.y;
}

}  // namespace

void prezinta_ecranul() {
    page_show(screen->pixels, screen->w, screen->h);
}

bool ia_evenimentul() {
    PageEvent given{};
    if (page_next_event(&given) == 0) {
        return false;
    }
    eveniment_luat = true;
    fill_event(given);
    return true;
}

void fa_pauza(Uint32 ms) {
    emscripten_sleep(ms);
}

void asteapta_evenimentul() {
    if (eveniment_luat) {
        eveniment_luat = false;
        return;
    }
    while (page_queued() == 0) {
        emscripten_sleep(PAS_ASTEPTARE_MS);
    }
}

SDL_Surface* load_image(std::string filename) {
    const std::vector<Uint8> bytes = read_file(filename);
    Bmp bmp{};
    return read_layout(bytes, bmp) ? decode(bytes, bmp) : nullptr;
}

// The key is the picture's flag: apply_surface leaves its pixels of the key's colour out.
void key_magenta(SDL_Surface* picture) {
    picture->flags |= SDL_SRCCOLORKEY;
}

SDL_Surface* randeaza_textul(const char* text, SDL_Color colour) {
    const std::string file = rendered_text_file(text, colour);
    SDL_Surface* picture = file.empty() ? nullptr : load_image(file);
    if (picture != nullptr) {
        key_magenta(picture);
    }
    return picture;
}

void release_image(SDL_Surface*& picture) {
    free_picture(picture);
    picture = nullptr;
}

// Clipped to the destination, as SDL clips; keyed pictures leave their magenta pixels out.
void apply_surface(int x, int y, SDL_Surface* source, SDL_Surface* destination) {
    if (source == nullptr || destination == nullptr) {
        return;
    }
    const int left = static_cast<Sint16>(x);
    const int top = static_cast<Sint16>(y);
    const int first_col = left < 0 ? -left : 0;
    const int last_col = std::min(source->w, destination->w - left);
    const bool keyed = (source->flags & SDL_SRCCOLORKEY) != 0;
    for (int row = top < 0 ? -top : 0; row < source->h && top + row < destination->h; row++) {
        const Uint32* from = row_of(source, row);
        Uint32* to = row_of(destination, top + row) + left;
        for (int col = first_col; col < last_col; col++) {
            if (!keyed || from[col] != CHEIE) {
                to[col] = from[col];
            }
        }
    }
}

namespace {

// The keys the page names by more than one character; a key named by one character is that
// character, lower case, as SDL names it whatever the Shift and Caps Lock.
struct TastaPaginii {
    const char* name;
    SDLKey key;
};
constexpr TastaPaginii TASTE_PAGINII[] = {
    {"Escape", SDLK_ESCAPE},    {"ArrowUp", SDLK_UP},     {"ArrowDown", SDLK_DOWN},
    {"ArrowRight", SDLK_RIGHT}, {"ArrowLeft", SDLK_LEFT},
};

}  // namespace

bool init() {
    screen = picture_of_size(WINDOW_WIDTH, WINDOW_HEIGHT);
    const Uint32 black = pixel(0, 0, 0);
    std::fill_n(static_cast<Uint32*>(screen->pixels), WINDOW_WIDTH * WINDOW_HEIGHT, black);
    for (const TastaPaginii& tasta : TASTE_PAGINII) {
        page_name_key(tasta.name, tasta.key);
    }
    page_open(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_CAPTION, taste_apasate, TASTE_IN_TABEL);
    return true;
}

void load_play_pictures() {
    incarca_pozele(Incarcare::la_pornire);
}

void clean_up() {
    release_pictures();
    page_close();
}

void opreste_sdl() {
    page_end();
}

void reseteaza_evenimentele() {
    event = SDL_Event{};
    eveniment_luat = false;
}
