// Takes the README's screenshots from the real game in a real window: the menu, the instructions,
// a level in play and the final picture, the shipped levels played through their kept solutions;
// and the start of every level, to look at, in WORK_DIR/levels.
// Usage: window_screenshots GAME_DIR LEVELS_DIR OUT_DIR WORK_DIR
#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include "make_assets/png.h"
#include "play/level.h"
#include "window/player.h"

namespace {

namespace fs = std::filesystem;

constexpr int PLAY_SHOT_LEVEL = 10;  // the level shown in play, after this many of its moves
constexpr int PLAY_SHOT_MOVES = 70;
constexpr double FRAME_TIMEOUT_MS = 30000;  // the longest wait for a frame that must come
constexpr double STEP_QUIET_MS = 30;        // a step is drawn with one present
constexpr double LOADING_QUIET_MS = 300;    // a loading presents cell after cell
constexpr int EXIT_USAGE = 2;

const std::map<char, const Arrow*> MOVES = {{'u', &UP}, {'d', &DOWN}, {'l', &LEFT}, {'r', &RIGHT}};

// The PNG file carries no time stamps, so that an unchanged screen gives an unchanged file.
void save(const xdriver::Image& image, const fs::path& out, const std::string& name) {
    fs::create_directories(out);
    xdriver::Image copy = image;
    SDL_Surface* surface = SDL_CreateRGBSurfaceFrom(copy.pixels.data(), copy.width, copy.height, 32,
                                                    copy.width * 4, 0xff0000, 0xff00, 0xff, 0);
    const std::string path = (out / (name + ".png")).string();
    const std::string failure = write_png(surface, path);
    SDL_FreeSurface(surface);
    if (!failure.empty()) {
        throw std::runtime_error(path + ": " + failure);
    }
    std::printf("wrote %s\n", path.c_str());
}

// Drawing must begin and then settle: a step, or a loading after a won level.
void wait_for_drawing(Player& player, double quiet_ms, const std::string& after) {
    if (player.server().wait_quiet(quiet_ms, FRAME_TIMEOUT_MS) < 0) {
        throw std::runtime_error("nothing was drawn after " + after);
    }
}

// One key at a time, each awaited on screen: keys that reach the game in one pass count once.
void play_level(Player& player, const fs::path& levels, int level, const fs::path& out,
                const fs::path& work) {
    const std::string moves = kept_solution(levels.string(), level);
    char start[8];
    std::snprintf(start, sizeof start, "%02d", level);
    save(player.capture(), work / "levels", start);
    for (std::size_t n = 0; n < moves.size(); n++) {
        if (level == PLAY_SHOT_LEVEL && n == PLAY_SHOT_MOVES) {
            save(player.capture(), out, "play");
        }
        const auto move = MOVES.find(static_cast<char>(std::tolower(moves[n])));
        if (move == MOVES.end()) {
            throw std::runtime_error("level " + std::to_string(level) + ": no move " + moves[n]);
        }
        player.server().forget_damage();
        player.server().tap(move->second->key);
        wait_for_drawing(player, STEP_QUIET_MS, "a move of level " + std::to_string(level));
    }
    std::printf("level %d: %zu moves\n", level, moves.size());
}

void take_screenshots(const fs::path& game, const fs::path& levels, const fs::path& out,
                      const fs::path& work) {
    Player player(work, game);
    player.launch(game / "pellimar", game);
    player.menu_appears();
    save(player.capture(), out, "menu");
    player.open_instructions();
    save(player.capture(), out, "instructions");
    player.leave_instructions_by_right_click();
    player.server().forget_damage();
    player.click(button_middle(BUTON_START_Y));
    wait_for_drawing(player, LOADING_QUIET_MS, "Start");
    for (int level = 1; level <= NUMAR_NIVELURI; level++) {
        play_level(player, levels, level, out, work);
        if (level < NUMAR_NIVELURI) {
            wait_for_drawing(player, LOADING_QUIET_MS,
                             "level " + std::to_string(level) + " was won");
        }
    }
    draw_final(player.screen(), player.pictures());
    player.expect_screen("final picture");
    save(player.capture(), out, "final");
    player.expect_exit_after([] {});
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s GAME_DIR LEVELS_DIR OUT_DIR WORK_DIR\n", argv[0]);
        return EXIT_USAGE;
    }
    return run_reporting("window_screenshots",
                         [&] { take_screenshots(argv[1], argv[2], argv[3], argv[4]); });
}
