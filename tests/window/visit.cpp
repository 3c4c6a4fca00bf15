// An installed game visited in a real window, for the install tests: the menu, then either a
// level played and left (play, own) or the window's class checked (menu), and Exit.
// Usage: window_visit play LAUNCHER FOLDER DATA WORK
//        window_visit own LAUNCHER FOLDER DATA WORK COLLECTION
//        window_visit menu LAUNCHER FOLDER DATA WORK WM_CLASS
// The launcher is started from FOLDER; DATA is the game's installed data folder, whose pictures
// and font the expected screens are composed from. "play" writes the test levels into DATA;
// "own" expects the first level of COLLECTION, which the player's level file holds.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "play/level.h"
#include "source.h"
#include "window/player.h"

namespace {

constexpr int EXIT_USAGE = 2;

// Started from an unrelated folder, the launcher shows the menu, Start shows the player's level 1,
// Esc the menu again, and Exit ends the game with status 0 without a word on stderr.
void play_first_level(Player& player, const std::string& launcher, const std::string& folder) {
    player.launch(launcher, folder);
    player.menu_appears();
    player.start_play();
    player.leave_play_by_esc();
    player.expect_exit_after([&] { player.click(button_middle(BUTON_IESI_Y)); });
    player.expect_no_stderr();
}

// The launcher plays the data folder's level file, into which the test levels are written.
void play(Player& player, const std::string& launcher, const std::string& folder,
          const std::string& data) {
    player.write_levels(std::filesystem::path(data) / LEVEL_FILE, test_levels());
    play_first_level(player, launcher, folder);
}

// The first level of a collection as the game's board shows it, read with the level tool's reader.
Board first_level_of(const std::string& collection) {
    const levels::Collection read = levels::read_collection_file(collection);
    if (levels::any(read.faults) || read.count == 0) {
        throw std::runtime_error(collection + ": no level to expect");
    }
    const levels::Board level = levels::level_at(read, 1).board;
    std::vector<std::vector<levels::Contents>> cells(BOARD_ROWS);
    for (int row = 0; row < BOARD_ROWS; row++) {
        for (int col = 0; col < BOARD_COLS; col++) {
            cells[row].push_back(levels::contents_at(level, row, col));
        }
    }
    return board_from_text(levels::write_notation(cells), Poza::omulet);
}

// The launcher plays the player's own level file: Start shows the collection's first level.
void own(Player& player, const std::string& launcher, const std::string& folder,
         const std::string& collection) {
    player.expect_levels({first_level_of(collection)});
    play_first_level(player, launcher, folder);
}

// The launcher shows the menu in a window of the given class, and Exit ends the game.
void menu(Player& player, const std::string& launcher, const std::string& folder,
          const std::string& expected_class) {
    player.launch(launcher, folder);
    player.menu_appears();
    const std::string found = player.window_class();
    if (found != expected_class) {
        throw std::runtime_error("the window's class is '" + found + "', not '" + expected_class +
                                 "'");
    }
    player.expect_exit_after([&] { player.click(button_middle(BUTON_IESI_Y)); });
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string visit = argc > 1 ? argv[1] : "";
    if (!(visit == "play" && argc == 6) && !((visit == "menu" || visit == "own") && argc == 7)) {
        std::fprintf(stderr,
                     "usage: %s play|own|menu LAUNCHER FOLDER DATA WORK [COLLECTION|WM_CLASS]\n",
                     argv[0]);
        return EXIT_USAGE;
    }
    return run_reporting("window_visit", [&] {
        Player player(argv[5], argv[4]);
        if (visit == "play") {
            play(player, argv[2], argv[3], argv[4]);
        } else if (visit == "own") {
            own(player, argv[2], argv[3], argv[6]);
        } else {
            menu(player, argv[2], argv[3], argv[6]);
        }
        std::printf("window_visit: %s passed\n", visit.c_str());
    });
}
