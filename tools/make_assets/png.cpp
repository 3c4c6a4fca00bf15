// Writing PNG files through libpng's simplified interface.
#include "png.h"

#include <png.h>

#include <vector>

#include "canvas.h"

namespace {

// Three bytes per pixel, matching PNG_FORMAT_RGB below.
constexpr int kChannels = 3;

// Packs the pixels row by row, left to right, as r, g, b bytes with no padding, so each row is
// exactly w * 3 bytes; the stride of 0 passed to png_image_write_to_file relies on this.
std::vector<png_byte> rgb_bytes(const SDL_Surface* s) {
    std::vector<png_byte> bytes;
    bytes.reserve(static_cast<size_t>(s->w * s->h * kChannels));
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            Rgb c = pixel(s, x, y);
            bytes.insert(bytes.end(), {static_cast<png_byte>(c.r), static_cast<png_byte>(c.g),
                                       static_cast<png_byte>(c.b)});
        }
    }
    return bytes;
}

}  // namespace

std::string write_png(const SDL_Surface* s, const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(s->w);
    image.height = static_cast<png_uint_32>(s->h);
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes = rgb_bytes(s);
    // A nonzero result is success; on failure the reason is copied out of image.message before
    // png_image_free releases the image.
    if (png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) != 0) {
        return "";
    }
    std::string reason = image.message;
    png_image_free(&image);
    return reason;
}
