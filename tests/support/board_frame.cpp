// The drawing oracle: pictures read from their files, composed where the game's headers place them.
#include "board_frame.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <sstream>
#include <stdexcept>

#include "convert.h"
#include "menu/instr.h"
#include "menu/menu.h"
#include "shell/shell.h"
#include "shell/window.h"
#include "source.h"

namespace {

// Packs a colour as 0xRRGGBB with a zero top byte, e.g. {255, 0, 255} gives 0xff00ff, so a packed
// colour can never equal TRANSPARENT (0xff000000).
std::uint32_t rgb(const SDL_Color& colour) {
    return static_cast<std::uint32_t>(colour.r) << 16 | static_cast<std::uint32_t>(colour.g) << 8 |
           colour.b;
}

// Reads the raw pixel value at (x, y): rows are `pitch` bytes apart and pixels BytesPerPixel
// apart; a 3-byte pixel is assembled with its lowest-addressed byte lowest.
Uint32 pixel_value(const SDL_Surface* surface, int x, int y) {
    const Uint8* at = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch +
                      x * surface->format->BytesPerPixel;
    switch (surface->format->BytesPerPixel) {
        case 1:
            return *at;
        case 2:
            return *reinterpret_cast<const Uint16*>(at);
        case 3:
            return static_cast<Uint32>(at[0] | at[1] << 8 | at[2] << 16);
        default:
            return *reinterpret_cast<const Uint32*>(at);
    }
}

// A surface's pixels as colours; those of the surface's own colour key, and those of the given
// colour when one is given, become transparent.
Frame frame_of(SDL_Surface* surface, const std::uint32_t* transparent_colour) {
    Frame frame = xdriver::filled(surface->w, surface->h, 0);
    // The pixels may only be read between SDL_LockSurface and SDL_UnlockSurface.
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; y++) {
        for (int x = 0; x < surface->w; x++) {
            const Uint32 value = pixel_value(surface, x, y);
            SDL_Color colour{};
            SDL_GetRGB(value, surface->format, &colour.r, &colour.g, &colour.b);
            // The surface's own key is compared as the raw value in the surface's format, before
            // conversion to RGB; the given colour is compared after it.
            const bool keyed_out =
                (surface->flags & SDL_SRCCOLORKEY) != 0 && value == surface->format->colorkey;
            const std::uint32_t pixel = rgb(colour);
            const bool transparent =
                keyed_out || (transparent_colour != nullptr && pixel == *transparent_colour);
            frame.at(x, y) = transparent ? TRANSPARENT : pixel;
        }
    }
    SDL_UnlockSurface(surface);
    return frame;
}

Frame read_picture(const std::string& path, bool keyed) {
    // A picture that cannot be read throws with the path and SDL's reason, so a case stops instead
    // of expecting a frame without that picture.
    SDL_Surface* surface = SDL_LoadBMP(path.c_str());
    if (surface == nullptr) {
        throw std::runtime_error("the oracle cannot read " + path + ": " + SDL_GetError());
    }
    // Only keyed pictures take KEY_COLOUR out; for them it is compared as packed RGB, whatever
    // format the file has.
    const std::uint32_t key = rgb(KEY_COLOUR);
    Frame frame = frame_of(surface, keyed ? &key : nullptr);
    SDL_FreeSurface(surface);
    return frame;
}

Frame render_prompt(const std::string& font_path) {
    // SDL_ttf is started and stopped around this one rendering, so the oracle needs no SDL_ttf
    // state of its own. Either a font that fails to open or a failed rendering throws.
    if (TTF_Init() == -1) {
        throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    }
    TTF_Font* font = TTF_OpenFont(font_path.c_str(), FONT_SIZE);
    SDL_Surface* text =
        font != nullptr ? TTF_RenderText_Solid(font, PROMPT, PROMPT_COLOUR) : nullptr;
    if (text == nullptr) {
        throw std::runtime_error("the oracle cannot render the prompt with " + font_path);
    }
    // No extra colour is passed: only the rendered surface's own colour key becomes transparent,
    // so only the letters draw over the instructions picture.
    Frame prompt = frame_of(text, nullptr);
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
    TTF_Quit();
    return prompt;
}

// Copies a picture onto a frame with its top-left at (x, y), skipping transparent pixels and any
// pixel outside the frame; e.g. a 40-wide picture at x = -10 lands its columns 10 to 39 on columns
// 0 to 29. A null picture draws nothing.
void draw_frame(Frame& frame, const Frame* picture, int x, int y) {
    if (picture == nullptr) {
        return;
    }
    for (int row = 0; row < picture->height; row++) {
        for (int col = 0; col < picture->width; col++) {
            const std::uint32_t pixel = picture->at(col, row);
            const int to_x = x + col;
            const int to_y = y + row;
            if (pixel != TRANSPARENT && to_x >= 0 && to_x < frame.width && to_y >= 0 &&
                to_y < frame.height) {
                frame.at(to_x, to_y) = pixel;
            }
        }
    }
}

void draw_at_cell(Frame& frame, const Pictures& pictures, Poza poza, int row, int col) {
    // The argument order turns over here: the column gives x and the row gives y, each times
    // CELL_SIZE.
    draw(frame, pictures, poza, col * CELL_SIZE, row * CELL_SIZE);
}

// What stands on each cell of a board, [row][column], as the level tool's reader reads it.
using Cells = std::vector<std::vector<levels::Contents>>;

// Reads the board's rows with the level tool's reader, so the oracle sees cells as the tool does;
// the first fault is thrown as its text. Cells the drawing does not name stay default Contents,
// and a cell outside BOARD_ROWS by BOARD_COLS throws std::out_of_range from .at.
Cells cells_of(const Board& board) {
    const levels::Drawing drawing = levels::read_drawing(
        "board", std::vector<std::string>(board.rows.begin(), board.rows.end()));
    if (levels::any(drawing.faults)) {
        throw std::invalid_argument(levels::fault_text(drawing.faults.listed.front()));
    }
    Cells cells(BOARD_ROWS, std::vector<levels::Contents>(BOARD_COLS));
    for (const levels::DrawnCell& cell : drawing.cells) {
        cells.at(static_cast<std::size_t>(cell.row)).at(static_cast<std::size_t>(cell.col)) =
            cell.contents;
    }
    return cells;
}

const levels::Contents& at(const Cells& cells, int row, int col) {
    // No bounds check: each caller loops within BOARD_ROWS and BOARD_COLS, the size cells_of
    // builds.
    return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

bool same(const levels::Contents& a, const levels::Contents& b) {
    return a.wall == b.wall && a.box == b.box && a.target == b.target && a.man == b.man;
}

// What stands on a cell over its tile: the man, a box, or nothing.
void draw_piece(Frame& frame, const Pictures& pictures, const levels::Contents& cell, Poza man,
                int row, int col) {
    // When a cell holds both the man and a box, only the man is drawn.
    if (cell.man) {
        draw_at_cell(frame, pictures, man, row, col);
    } else if (cell.box) {
        draw_at_cell(frame, pictures, Poza::cutie, row, col);
    }
}

void draw_tile(Frame& frame, const Pictures& pictures, const levels::Contents& cell, int row,
               int col) {
    // The floor first, so that the target picture lands over it.
    draw_at_cell(frame, pictures, Poza::fundal, row, col);
    if (cell.target) {
        draw_at_cell(frame, pictures, Poza::centru, row, col);
    }
}

}  // namespace

// A picture in `broken` is never read, so find returns null for it and every draw of it leaves the
// frame as it was.
Pictures::Pictures(const std::string& game_dir, const std::set<Poza>& broken, bool with_font) {
    for (const FisaPozei& entry : POZE) {
        if (broken.count(entry.poza) == 0) {
            pictures_[entry.poza] = read_picture(game_dir + "/" + entry.fisier, entry.cu_cheie);
        }
    }
    // Without the font prompt_ stays default-constructed, and prompt() gives null unless its width
    // is positive.
    if (with_font) {
        prompt_ = render_prompt(game_dir + "/" + FONT_FILE);
    }
}

const Frame* Pictures::find(Poza poza) const {
    const auto found = pictures_.find(poza);
    return found == pictures_.end() ? nullptr : &found->second;
}

Board board_from(const std::vector<std::string>& drawing, int top, int left, Poza man) {
    Board board;
    // Every cell starts as floor, so parts of the board the drawing does not cover read as floor.
    board.rows.fill(std::string(BOARD_COLS, ' '));
    board.man = man;
    for (std::size_t row = 0; row < drawing.size(); row++) {
        for (std::size_t col = 0; col < drawing[row].size(); col++) {
            // A drawing that runs past the board throws std::out_of_range; e.g. three rows drawn
            // at top 22 fail on row 24.
            board.rows.at(top + row).at(left + col) = drawing[row][col];
        }
    }
    return board;
}

Board board_from_text(const std::string& notation, Poza man) {
    std::vector<std::string> rows;
    std::istringstream text(notation);
    // getline splits at each newline, so a trailing newline adds no empty row.
    for (std::string row; std::getline(text, row);) {
        rows.push_back(row);
    }
    return board_from(rows, 0, 0, man);
}

bool boxes_placed(const Board& board) {
    // A board without boxes counts as placed, since no box stands off a target.
    for (const std::vector<levels::Contents>& row : cells_of(board)) {
        for (const levels::Contents& cell : row) {
            if (cell.box && !cell.target) {
                return false;
            }
        }
    }
    return true;
}

std::string level_codes(const Board& board) {
    const Cells cells = cells_of(board);
    levels::Board codes;
    for (int row = 0; row < BOARD_ROWS; row++) {
        for (int col = 0; col < BOARD_COLS; col++) {
            // A cell the level format cannot store throws its reason before any code is written;
            // only storable cells reach stored_code.
            const std::string why = levels::unstorable(at(cells, row, col));
            if (!why.empty()) {
                throw std::invalid_argument(why);
            }
            codes.code[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] =
                levels::stored_code(at(cells, row, col));
        }
    }
    return levels::format_level(codes);
}

std::string level_file_text(const std::vector<Board>& levels) {
    // The levels are concatenated in order with nothing between them; no levels give an empty
    // text.
    std::string text;
    for (const Board& level : levels) {
        text += level_codes(level);
    }
    return text;
}

Frame frame_of_surface(SDL_Surface* surface) {
    return frame_of(surface, nullptr);
}

Frame black_screen() {
    return xdriver::filled(WINDOW_WIDTH, WINDOW_HEIGHT, 0);
}

void draw(Frame& frame, const Pictures& pictures, Poza poza, int x, int y) {
    draw_frame(frame, pictures.find(poza), x, y);
}

void draw_menu(Frame& frame, const Pictures& pictures) {
    // The background first, so the three buttons land over it.
    draw(frame, pictures, Poza::background, 0, 0);
    draw(frame, pictures, Poza::buton_start, BUTON_X, BUTON_START_Y);
    draw(frame, pictures, Poza::buton_instructiuni, BUTON_X, BUTON_INSTRUCTIUNI_Y);
    draw(frame, pictures, Poza::buton_iesi, BUTON_X, BUTON_IESI_Y);
}

void draw_instructions(Frame& frame, const Pictures& pictures) {
    draw(frame, pictures, Poza::background_instr, INSTR_X, INSTR_Y);
    // The prompt after the picture, so its letters cover it; with no prompt the picture stands
    // alone.
    draw_frame(frame, pictures.prompt(), PROMPT_X, PROMPT_Y);
}

void draw_final(Frame& frame, const Pictures& pictures) {
    draw(frame, pictures, Poza::final, 0, 0);
}

void draw_loading(Frame& frame, const Pictures& pictures, const Board& board) {
    const Cells cells = cells_of(board);
    for (int row = 0; row < BOARD_ROWS; row++) {
        for (int col = 0; col < BOARD_COLS; col++) {
            const levels::Contents& cell = at(cells, row, col);
            // A wall or target cell gets only its own picture: a box or the man on a target is not
            // drawn here; only floor cells get their piece over the floor.
            if (cell.wall) {
                draw_at_cell(frame, pictures, Poza::wall, row, col);
            } else if (cell.target) {
                draw_at_cell(frame, pictures, Poza::centru, row, col);
            } else {
                draw_at_cell(frame, pictures, Poza::fundal, row, col);
                draw_piece(frame, pictures, cell, board.man, row, col);
            }
        }
    }
}

void draw_changes(Frame& frame, const Pictures& pictures, const Board& before, const Board& after) {
    const Cells was = cells_of(before);
    const Cells now = cells_of(after);
    for (int row = 0; row < BOARD_ROWS; row++) {
        for (int col = 0; col < BOARD_COLS; col++) {
            const levels::Contents& cell = at(now, row, col);
            // Unchanged cells are skipped, so their pixels stay as the frame already had them.
            if (same(at(was, row, col), cell)) {
                continue;
            }
            // The bare tile is redrawn only where the earlier board had a piece, chosen by the old
            // cell; a cell that only gains a piece keeps its old pixels under the new piece's
            // transparent ones.
            if (at(was, row, col).man || at(was, row, col).box) {
                draw_tile(frame, pictures, cell, row, col);
            }
            draw_piece(frame, pictures, cell, after.man, row, col);
        }
    }
}

void draw_on_background(Frame& frame, const Pictures& pictures, const Board& board) {
    // Layers from the bottom: the background, then on each cell its wall, target and box in that
    // order, each over the one before.
    draw(frame, pictures, Poza::tema, 0, 0);
    const Cells cells = cells_of(board);
    // With no man on the board he is still drawn, at cell (0, 0).
    int man_row = 0, man_col = 0;
    for (int row = 0; row < BOARD_ROWS; row++) {
        for (int col = 0; col < BOARD_COLS; col++) {
            const levels::Contents& cell = at(cells, row, col);
            if (cell.wall) {
                draw_at_cell(frame, pictures, Poza::wall, row, col);
            }
            if (cell.target) {
                draw_at_cell(frame, pictures, Poza::centru, row, col);
            }
            if (cell.box) {
                draw_at_cell(frame, pictures, Poza::cutie, row, col);
            }
            if (cell.man) {
                man_row = row;
                man_col = col;
            }
        }
    }
    // The man is drawn once after the loop so that nothing covers him; with several man cells,
    // only the last in row order is drawn.
    draw_at_cell(frame, pictures, board.man, man_row, man_col);
}
