// The drawing oracle's play state, shared by the window tests and the web suite: the test levels
// and cases, and the screen that each of the player's actions must give, composed from the game's
// pictures.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "board_frame.h"

// An arrow key: its key, the direction it steps in and the man's facing picture after it.
struct Arrow {
    unsigned long key;  // its X key symbol
    int drow;
    int dcol;
    Poza facing;
};
extern const Arrow UP, DOWN, LEFT, RIGHT;

// A test level: the man's cell and the arrow that solves it in two pushes, and the level as a strip
// of cells laid from the man along that arrow.
struct TestLevel {
    int row;
    int col;
    const Arrow* arrow;
};
Board strip(const TestLevel& level, const std::string& cells, Poza man);

// The ten levels of the window tests: the box one cell ahead of the man, its target three cells
// ahead and a wall four cells ahead. Every cell after that wall in reading order is floor, so each
// level is on screen whole only through the presentation that ends its loading.
extern const std::vector<TestLevel> TEST_LEVELS;
// The strip at the start and after each of the two pushes that solve the level.
extern const std::vector<std::string> SOLVING_STATES;

// The boards of the ten test levels as they are loaded.
std::vector<Board> test_levels();
// The kept solution of a level of the game's own set: the moves of levels/NN.solution in the
// levels folder given; an error when it has none.
std::string kept_solution(const std::string& levels_dir, int level);
// The name of the case without the picture's file: "missing_" and the file's stem.
std::string missing_picture_case(const FisaPozei& picture);
// Level 1 with the man one cell away from his start, on the side the arrow leads to; the strip
// ahead of him stays where it was loaded.
Board level_one_after(const Arrow& arrow);

// One push that solves a test level: the arrow and the board after it.
struct Push {
    const Arrow* arrow;
    Board after;
};

// The oracle's side of one run of the game: the pictures it holds, the levels played, the screen
// the player must see now and where the player stands (the level, its board, the man's last
// facing picture). Each action composes the screen it gives over the one before and returns the
// screen's name.
class Composer {
  public:
    // The pictures and the font from the game folder given, without the pictures the case broke
    // and without the font when it is missing; the test levels; the screen before any drawing.
    Composer(const std::string& game_dir, const std::set<Poza>& broken, bool with_font);

    // The levels that the player plays.
    void play_levels(const std::vector<Board>& levels) { levels_ = levels; }
    const Pictures& pictures() const { return pictures_; }
    // The screen the player must see, which a caller may also draw over.
    Frame& screen() { return screen_; }
    const Board& board() const { return board_; }
    int level() const { return level_; }

    std::string menu();
    std::string instructions();
    // The level given as its loading draws it, played from its start.
    std::string load_level(int level);
    // A step to the board given, with the man facing the arrow's way.
    std::string step(const Arrow& arrow, Board after);
    // The level played back at its start over the play background: the man is drawn with his
    // last facing picture, or with his loading picture while he has none.
    std::string reset_board();
    // After a won level the next one is drawn over the board, or the final picture after the last.
    std::string level_follows();
    // The screen that the next level's loading gives, the play state left as it is.
    Frame next_level_screen() const;
    // The pushes that solve the test level played, from its start.
    std::vector<Push> solving_pushes() const;

  private:
    Pictures pictures_;
    Frame screen_;
    std::vector<Board> levels_;
    Board board_;
    int level_ = 0;
    Poza facing_ = Poza::omulet;
    bool faced_ = false;
};
