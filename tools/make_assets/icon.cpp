// The game's icon, made of the same target and crate pictures as the board.
#include "icon.h"

#include "canvas.h"
#include "palette.h"
#include "tiles.h"

namespace {

constexpr int kBlock = 2;

// Every kBlock x kBlock block of `big` averaged into one pixel.
SDL_Surface* halved(const SDL_Surface* big) {
    SDL_Surface* small = new_canvas(big->w / kBlock, big->h / kBlock, kBlack);
    recolour(small, [big](int x, int y, Rgb) {
        Rgb sum{0, 0, 0};
        for (int k = 0; k < kBlock * kBlock; ++k) {
            Rgb c = pixel(big, x * kBlock + k % kBlock, y * kBlock + k / kBlock);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
        }
        constexpr int kCount = kBlock * kBlock;
        return Rgb{(sum.r + kCount / 2) / kCount, (sum.g + kCount / 2) / kCount,
                   (sum.b + kCount / 2) / kCount};
    });
    return small;
}

}  // namespace

SDL_Surface* make_icon_cell() {
    SDL_Surface* floor = make_floor();
    SDL_Surface* cell = make_target(floor);
    SDL_Surface* box = make_box();
    stamp(cell, box, 0, 0, 1);
    SDL_FreeSurface(box);
    SDL_FreeSurface(floor);
    return cell;
}

SDL_Surface* icon_at(const SDL_Surface* cell, int size) {
    const int factor = size / kIconSizeStep;
    SDL_Surface* big = new_canvas(size * kBlock, size * kBlock, kBlack);
    stamp(big, cell, 0, 0, factor);
    SDL_Surface* icon = halved(big);
    SDL_FreeSurface(big);
    return icon;
}
