// Renders the game's texts with its font for the browser, which has no font library:
// make_texts FONTFILE OUTDIR writes each as a BMP picture, magenta where the text leaves the
// screen as it was, and OUTDIR/texts.txt naming them.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "menu/instr.h"
#include "shell/pictures.h"
#include "shell/shell.h"

namespace {

// A text of the game and the colour the game renders it in.
struct Text {
    const char* text;
    SDL_Color colour;
};
constexpr Text TEXTS[] = {{PROMPT, PROMPT_COLOUR}};

// The text as TTF_RenderText_Solid renders it, over magenta, in 24 bits as the game's pictures.
SDL_Surface* render_over_key(TTF_Font* font, const Text& text) {
    SDL_Surface* rendered = TTF_RenderText_Solid(font, text.text, text.colour);
    if (rendered == nullptr) {
        throw std::runtime_error(std::string("cannot render a text: ") + TTF_GetError());
    }
    SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, rendered->w, rendered->h, 24,
                                                0xff0000, 0x00ff00, 0x0000ff, 0);
    SDL_FillRect(picture, nullptr,
                 SDL_MapRGB(picture->format, KEY_COLOUR.r, KEY_COLOUR.g, KEY_COLOUR.b));
    SDL_BlitSurface(rendered, nullptr, picture, nullptr);
    SDL_FreeSurface(rendered);
    return picture;
}

void write_texts(const std::string& font_file, const std::filesystem::path& out) {
    TTF_Font* font = TTF_OpenFont(font_file.c_str(), FONT_SIZE);
    if (font == nullptr) {
        throw std::runtime_error("cannot open " + font_file + ": " + TTF_GetError());
    }
    std::filesystem::create_directories(out);
    std::ofstream index(out / std::filesystem::path(TEXTS_FILE).filename());
    int number = 0;
    for (const Text& text : TEXTS) {
        const std::string name = "text-" + std::to_string(++number) + ".bmp";
        SDL_Surface* picture = render_over_key(font, text);
        const bool saved = SDL_SaveBMP(picture, (out / name).c_str()) == 0;
        SDL_FreeSurface(picture);
        if (!saved) {
            throw std::runtime_error("cannot write " + (out / name).string());
        }
        index << int{text.colour.r} << ' ' << int{text.colour.g} << ' ' << int{text.colour.b} << ' '
              << (std::filesystem::path(TEXTS_FILE).parent_path() / name).string() << ' '
              << text.text << '\n';
    }
    TTF_CloseFont(font);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_texts FONTFILE OUTDIR\n");
        return 64;
    }
    if (SDL_Init(0) == -1 || TTF_Init() == -1) {
        std::fprintf(stderr, "make_texts: cannot start SDL_ttf: %s\n", TTF_GetError());
        return 1;
    }
    try {
        write_texts(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_texts: %s\n", error.what());
        return 1;
    }
    TTF_Quit();
    SDL_Quit();
    return 0;
}
