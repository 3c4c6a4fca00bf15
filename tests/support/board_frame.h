// The drawing oracle: the frames the player must see, composed from the game's picture files at
// the places the game's headers give, over what the screen showed before.
#pragma once

#include <SDL.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "play/board.h"
#include "shell/pictures.h"
#include "xdriver/xdriver.h"

using Frame = xdriver::Image;

// A pixel that a keyed picture or the prompt leaves as it was.
constexpr std::uint32_t TRANSPARENT = 0xff000000;

// The pictures as the game holds them: read from a game folder, none for a picture that the case
// broke, keyed ones with their key colour made transparent; and the instructions' prompt as
// SDL_ttf renders it from the game's font, none without the font.
class Pictures {
  public:
    Pictures(const std::string& game_dir, const std::set<Poza>& broken, bool with_font);
    // The picture, or null when the game holds none.
    const Frame* find(Poza poza) const;
    const Frame* prompt() const { return prompt_.width > 0 ? &prompt_ : nullptr; }

  private:
    std::map<Poza, Frame> pictures_;
    Frame prompt_;
};

// A board state in the level notation, as the level tool reads it: 24 rows of 32 cells, ' '
// floor, '#' wall, '$' box, '.' target, '*' box on a target, '@' the man, '+' the man on a
// target; and the picture the man is drawn with.
struct Board {
    std::array<std::string, BOARD_ROWS> rows;
    Poza man = Poza::omulet;
};

// A board of floor with the drawing's first row and column at (top, left).
Board board_from(const std::vector<std::string>& drawing, int top, int left, Poza man);
// A board written in the notation from row 0 and column 0 (as the level tool's writer writes it).
Board board_from_text(const std::string& notation, Poza man);
// True when no box stands off a target.
bool boxes_placed(const Board& board);
// The board in the game's level format, as the level tool writes it: 24 lines of 32 cell codes.
std::string level_codes(const Board& board);
// The boards as a level file holds them: each one's codes after the one before.
std::string level_file_text(const std::vector<Board>& levels);

// What a surface shows, as colours (a surface of the game's, such as its screen).
Frame frame_of_surface(SDL_Surface* surface);

// The screen before the game draws anything.
Frame black_screen();
// One picture drawn whole with its top-left corner at (x, y); an absent picture draws nothing.
void draw(Frame& frame, const Pictures& pictures, Poza poza, int x, int y);
// The main menu: its background and three buttons.
void draw_menu(Frame& frame, const Pictures& pictures);
// The instructions picture, and the prompt over it.
void draw_instructions(Frame& frame, const Pictures& pictures);
// The picture after the tenth level.
void draw_final(Frame& frame, const Pictures& pictures);
// A level as its loading draws it, cell by cell over the screen: a wall, a target, the floor, the
// floor with a box or the man over it.
void draw_loading(Frame& frame, const Pictures& pictures, const Board& board);
// The cells in which two boards differ: where a box or the man left, the bare tile (the floor,
// and the target over it); then the box or the man that arrived.
void draw_changes(Frame& frame, const Pictures& pictures, const Board& before, const Board& after);
// A board over the play background: the background, then walls, targets and boxes, then the man.
void draw_on_background(Frame& frame, const Pictures& pictures, const Board& board);
