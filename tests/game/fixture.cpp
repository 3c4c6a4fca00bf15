// The test fixture's scratch directory, SDL session, level builders and screen comparisons.
#include "fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "game_state.h"
#include "play/level.h"
#include "seams.h"
#include "shell/shell.h"
#include "source.h"

namespace fs = std::filesystem;

// Each drawn cell is stored at (top + row, left + col), and every cell the drawing leaves out
// stays 0 from the value-initialised Level. Only the first listed fault is reported.
// std::array::at throws std::out_of_range when an offset pushes a cell off the board, so a drawing
// placed near an edge must fit inside it.
Level level_from(const std::vector<std::string>& rows, int top, int left) {
    const levels::Drawing drawing = levels::read_drawing("level_from", rows);
    if (levels::any(drawing.faults)) {
        throw std::invalid_argument(levels::fault_text(drawing.faults.listed.front()));
    }
    Level level{};
    for (const levels::DrawnCell& cell : drawing.cells) {
        const std::string refused = levels::unstorable(cell.contents);
        if (!refused.empty()) {
            throw std::invalid_argument("level_from: row " + std::to_string(cell.row) +
                                        ", column " + std::to_string(cell.col) + ": " + refused);
        }
        level.at(top + cell.row).at(left + cell.col) =
            static_cast<short>(levels::stored_code(cell.contents));
    }
    return level;
}

// The count runs across all the levels, so a line break falls after every per_line-th code of the
// whole file, not of each level. With per_line 1, each code sits on its own line. Every code is
// followed by a separator, so the text always ends in a space or a newline.
std::string level_text(const std::vector<Level>& levels, int per_line) {
    std::ostringstream out;
    int count = 0;
    for (const Level& level : levels) {
        for (const auto& row : level) {
            for (short code : row) {
                out << code << (++count % per_line == 0 ? '\n' : ' ');
            }
        }
    }
    return out.str();
}

// Both the event's type and its key member's type are set, and the state follows the type, so a
// KEYUP arrives as released.
void push_key(SDLKey key, SDLMod mod, Uint8 type) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

void push_mouse(Uint8 button, Uint16 x, Uint16 y, Uint8 type) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void push_quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

bool queue_empty() {
    // Pumping first moves pending events onto the queue. The peek leaves any event it finds in
    // place, so checking consumes nothing.
    SDL_PumpEvents();
    SDL_Event e;
    return SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) == 0;
}

Uint32 pixel_at(SDL_Surface* surface, int x, int y) {
    // The surface is locked around the read. x and y are not checked, so they must lie inside the
    // surface. Only BytesPerPixel bytes are copied into the zeroed value, so compare the result
    // only with values in the same surface's format.
    SDL_LockSurface(surface);
    const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    SDL_UnlockSurface(surface);
    return value;
}

bool screen_shows(int x, int y, const std::vector<SDL_Surface*>& layers, int dx, int dy) {
    // The expected image starts as a copy of the current screen, so pixels the layers leave
    // uncovered match whatever is already there. The layers are drawn in order, the last one on
    // top. The scan stops at the first differing pixel.
    SDL_Surface* expected = SDL_DisplayFormat(screen);
    for (SDL_Surface* layer : layers) {
        apply_surface(x, y, layer, expected);
    }
    bool same = true;
    for (int py = y + dy; py < y + dy + CELL_SIZE && same; py++) {
        for (int px = x + dx; px < x + dx + CELL_SIZE && same; px++) {
            same = pixel_at(expected, px, py) == pixel_at(screen, px, py);
        }
    }
    SDL_FreeSurface(expected);
    return same;
}

bool cell_shows(int row, int col, const std::vector<SDL_Surface*>& layers) {
    // The column gives x and the row gives y: cell (1, 2) is checked from x = 2 * CELL_SIZE, y =
    // CELL_SIZE.
    return screen_shows(col * CELL_SIZE, row * CELL_SIZE, layers);
}

void fill_screen(Uint8 r, Uint8 g, Uint8 b) {
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, r, g, b));
}

void GameTest::SetUp() {
    // The overwrite flag 0 keeps any driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    previous_dir_ = fs::current_path();
    char pattern[] = "/tmp/pellimar-test-XXXXXX";
    // mkdtemp fills in the X's of the array in place, and the name it returns is copied into dir_.
    dir_ = mkdtemp(pattern);
    fs::create_directory(dir_ + "/fisiere");
    fs::create_directory(dir_ + "/images");
    for (const auto& picture : fs::directory_iterator(std::string(GAME_DIR) + "/images")) {
        fs::copy_file(picture.path(), dir_ + "/images/" + picture.path().filename().string());
    }
    fs::create_directory_symlink(std::string(GAME_DIR) + "/fonts", dir_ + "/fonts");
    // Once the process is inside the scratch directory, the game's relative paths, such as
    // images/... and the level file, resolve there.
    fs::current_path(dir_);
    reset_game_state();
    clear_seams();
    ASSERT_TRUE(init());
    load_play_pictures();
    // The seams are cleared again so that presentations and delays made by init and the picture
    // loading are not counted by the tests.
    clear_seams();
}

void GameTest::TearDown() {
    clean_up();
    // Closing fin lets the next test's first loading start from an unopened stream.
    fin.close();
    clear_seams();
    // The old directory is restored before the scratch one is removed, so the process never sits
    // in a deleted directory.
    fs::current_path(previous_dir_);
    fs::remove_all(dir_);
}

void GameTest::write_level_file(const std::string& text) {
    std::ofstream(dir_ + "/" + LEVEL_FILE) << text;
}

bool GameTest::load_levels(const std::vector<Level>& levels) {
    write_level_file(level_text(levels));
    // With escape set, the loading reopens the file at its first level, as
    // EscapeReopensTheFileAtItsFirstLevel checks.
    escape = 1;
    return incarca_nivel();
}
