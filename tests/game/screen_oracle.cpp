// The in-process check of what the screen shows against the drawing oracle.
#include "screen_oracle.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board_frame.h"
#include "board_text.h"
#include "shell/pictures.h"
#include "shell/shell.h"

namespace {

// The pictures as the built game folder holds them, read once.
const Pictures& game_pictures() {
    static const Pictures pictures(GAME_DIR, {}, true);
    return pictures;
}

// The man's pictures: his start picture and his four facings. A refused step turns him without
// drawing him, so the screen may show any of them until he is next drawn.
constexpr Poza MAN_PICTURES[] = {Poza::omulet, Poza::om_sus, Poza::om_jos, Poza::om_dreapta,
                                 Poza::om_stanga};

// The game's board as its text form reads it, with the man drawn with the picture given.
Board game_board(Poza man) {
    return board_from_text(board_text(), man);
}

int pixels_differing(const Frame& a, const Frame& b) {
    int differing = 0;
    for (std::size_t k = 0; k < a.pixels.size(); k++) {
        differing += a.pixels[k] != b.pixels[k] ? 1 : 0;
    }
    return differing;
}

}  // namespace

::testing::AssertionResult screen_shows_board() {
    const Frame shown = frame_of_surface(screen);
    int fewest = static_cast<int>(shown.pixels.size());
    for (Poza man : MAN_PICTURES) {
        Frame expected = black_screen();
        draw_on_background(expected, game_pictures(), game_board(man));
        const int differing = pixels_differing(shown, expected);
        if (differing == 0) {
            return ::testing::AssertionSuccess();
        }
        fewest = std::min(fewest, differing);
    }
    return ::testing::AssertionFailure()
           << "the screen differs from the oracle's board in " << fewest
           << " pixels at the least, whichever picture the man has; the board:\n"
           << board_text();
}
