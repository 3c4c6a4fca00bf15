// Text for the pictures: opens the game font once per size, renders lines and blends them in.
#include "text.h"

#include <stdexcept>

// Handles are cached per (size, style) pair, so repeated calls return the same handle; it stays
// open until close_fonts.
TTF_Font* font(FontBook& book, int size, int style) {
    auto found = book.open.find({size, style});
    if (found != book.open.end()) {
        return found->second;
    }
    TTF_Font* f = TTF_OpenFont(book.path.c_str(), size);
    if (f == nullptr) {
        throw std::runtime_error("cannot open font " + book.path + ": " + TTF_GetError());
    }
    // The style is set once, when the file is opened, which is why it is part of the cache key:
    // the same size in normal and bold needs two handles.
    TTF_SetFontStyle(f, style);
    book.open[{size, style}] = f;
    return f;
}

// After this, every handle font handed out earlier is closed and must not be used.
void close_fonts(FontBook& book) {
    for (auto& entry : book.open) {
        TTF_CloseFont(entry.second);
    }
    book.open.clear();
}

int text_width(TTF_Font* f, const std::string& utf8) {
    int w = 0;
    int h = 0;
    // The result of TTF_SizeUTF8 is not checked; w stays 0 if it fails.
    TTF_SizeUTF8(f, utf8.c_str(), &w, &h);
    return w;
}

// Greedy: words join the current line while it fits. Empty input gives no lines, and runs of
// spaces give empty words, which keep their extra spaces inside a line.
std::vector<std::string> wrapped(TTF_Font* f, const std::string& utf8, int width) {
    std::vector<std::string> lines;
    std::string line;
    size_t start = 0;
    while (start < utf8.size()) {
        size_t end = utf8.find(' ', start);
        std::string word = utf8.substr(start, end == std::string::npos ? end : end - start);
        std::string longer = line.empty() ? word : line + " " + word;
        // The check is skipped while the line is empty, so the first word of each line is always
        // taken, even if it alone is wider than width; words are never split.
        if (!line.empty() && text_width(f, longer) > width) {
            lines.push_back(line);
            longer = word;
        }
        line = longer;
        start = end == std::string::npos ? utf8.size() : end + 1;
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

Glyphs render(TTF_Font* f, const std::string& utf8) {
    // Renders in white and keeps only each pixel's alpha as coverage; the colour comes later from
    // the Paint in blend_glyphs.
    SDL_Surface* text = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 0});
    if (text == nullptr) {
        throw std::runtime_error("cannot render \"" + utf8 + "\": " + TTF_GetError());
    }
    Glyphs g{text->w, text->h, std::vector<Uint8>(static_cast<size_t>(text->w * text->h))};
    SDL_LockSurface(text);
    for (int y = 0; y < text->h; ++y) {
        const Uint32* line =
            reinterpret_cast<const Uint32*>(static_cast<Uint8*>(text->pixels) + y * text->pitch);
        for (int x = 0; x < text->w; ++x) {
            Uint8 r = 0;
            Uint8 gr = 0;
            Uint8 b = 0;
            // Alpha goes straight into g.cover; the colour channels are thrown away.
            SDL_GetRGBA(line[x], text->format, &r, &gr, &b,
                        &g.cover[static_cast<size_t>(y * g.w + x)]);
        }
    }
    SDL_UnlockSurface(text);
    // Glyphs holds its own copy of the coverage, so the surface can be freed here.
    SDL_FreeSurface(text);
    return g;
}

void blend_glyphs(SDL_Surface* dst, const Glyphs& g, int x, int y, const Paint& paint,
                  double alpha) {
    for (int gy = 0; gy < g.h; ++gy) {
        for (int gx = 0; gx < g.w; ++gx) {
            Uint8 cover = g.cover[static_cast<size_t>(gy * g.w + gx)];
            if (cover > 0) {
                // Paint gets destination coordinates, so a gradient lines up with the picture, not
                // the glyph box; the final alpha is alpha * cover / 255, e.g. coverage 128 at
                // alpha 0.5 gives about 0.25.
                blend_pixel(dst, x + gx, y + gy, paint(x + gx, y + gy), alpha * cover / 255.0);
            }
        }
    }
}

void draw_text(SDL_Surface* dst, TTF_Font* f, const std::string& utf8, int x, int y,
               const Paint& paint, double alpha) {
    blend_glyphs(dst, render(f, utf8), x, y, paint, alpha);
}

void draw_text(SDL_Surface* dst, TTF_Font* f, const std::string& utf8, int x, int y, Rgb colour,
               double alpha) {
    draw_text(
        dst, f, utf8, x, y, [colour](int, int) { return colour; }, alpha);
}
