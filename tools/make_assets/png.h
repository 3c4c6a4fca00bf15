// Writing a picture of the picture maker as an opaque 8-bit RGB PNG file.
#pragma once

#include <SDL.h>

#include <string>

// Writes the surface to `path`; on failure returns libpng's reason, on success "".
std::string write_png(const SDL_Surface* s, const std::string& path);
