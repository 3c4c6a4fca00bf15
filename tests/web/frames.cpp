// Writes the web suite's scenarios: the player's actions in the page, each followed by the hash of
// the frame that the drawing oracle composes from the game's pictures and font (the window tests'
// oracle), and the files of the game that a case removes or changes.
// Usage: web_frames GAME_DIR OUTDIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "board_frame.h"
#include "menu/menu.h"
#include "play/level.h"
#include "play/loop.h"
#include "shell/shell.h"
#include "window/player.h"

namespace {

namespace fs = std::filesystem;

// The hash the page computes over its canvas: FNV-1a over the red, green and blue bytes.
std::string hash_of(const Frame& frame) {
    std::uint32_t hash = 0x811c9dc5u;
    for (const std::uint32_t pixel : frame.pixels) {
        for (const int shift : {16, 8, 0}) {
            hash = (hash ^ ((pixel >> shift) & 0xffu)) * 0x01000193u;
        }
    }
    char text[16];
    std::snprintf(text, sizeof text, "%08x", hash);
    return text;
}

std::string json_string(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return out + "\"";
}

std::string comma_joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        text += (text.empty() ? "" : ", ") + item;
    }
    return text;
}

const char* key_name(const Arrow& arrow) {
    if (arrow.drow < 0) {
        return "ArrowUp";
    }
    if (arrow.drow > 0) {
        return "ArrowDown";
    }
    return arrow.dcol < 0 ? "ArrowLeft" : "ArrowRight";
}

// One scenario: what the player does, and the screens the oracle expects after it.
struct Script {
    Script(std::string name_, const fs::path& game_dir, const fs::path& out,
           const std::set<Poza>& broken = {}, bool with_font = true)
        : name(std::move(name_)),
          files(out / name),
          composer(game_dir.string(), broken, with_font) {}

    void act(const std::string& fields) { steps.push_back("{" + fields + "}"); }
    void expect(const std::string& what) {
        act("\"expect\": " + json_string(hash_of(composer.screen())) +
            ", \"name\": " + json_string(what));
    }
    void expect_now(const std::string& what) {
        act("\"expect_now\": " + json_string(hash_of(composer.screen())) +
            ", \"name\": " + json_string(what));
    }
    void click(Spot spot, const char* button = "left") {
        act("\"do\": \"click\", \"x\": " + std::to_string(spot.x) +
            ", \"y\": " + std::to_string(spot.y) + ", \"button\": \"" + button + "\"");
    }
    void key(const char* what, const std::string& name) {
        act(std::string("\"do\": \"") + what + "\", \"key\": " + json_string(name));
    }
    void remove(const std::string& file) { changes.push_back(json_string(file) + ": null"); }
    void replace(const std::string& file, const std::string& bytes) {
        fs::create_directories((files / file).parent_path());
        std::ofstream(files / file, std::ios::binary) << bytes;
        changes.push_back(json_string(file) + ": " + json_string((fs::path(name) / file).string()));
    }
    void write_levels(const std::vector<Board>& boards) {
        composer.play_levels(boards);
        replace(LEVEL_FILE, level_file_text(boards));
    }

    void menu_appears() { expect(composer.menu()); }
    void open_instructions(Spot where = button_middle(BUTON_INSTRUCTIUNI_Y)) {
        const std::string what = composer.instructions();
        click(where);
        expect(what);
    }
    void leave_instructions_by_right_click() {
        const std::string what = composer.menu();
        click({700, 650}, "right");
        expect(what);
    }
    void leave_instructions_by_esc() {
        const std::string what = composer.menu();
        key("hold", "Escape");
        expect(what);
        key("up", "Escape");
    }
    void start_play(Spot where = button_middle(BUTON_START_Y)) {
        const std::string what = composer.load_level(1);
        click(where);
        expect(what);
    }
    void leave_play_by_esc() {
        const std::string what = composer.menu();
        key("tap", "Escape");
        expect(what);
    }
    void step(const Arrow& arrow, const Board& after) {
        const std::string what = composer.step(arrow, after);
        key("tap", key_name(arrow));
        expect(what);
    }
    void reset_board() {
        const std::string what = composer.reset_board();
        key("tap", "r");
        expect(what);
    }
    void solve_level() {
        for (const Push& push : composer.solving_pushes()) {
            step(*push.arrow, push.after);
        }
    }
    void level_follows() { expect(composer.level_follows()); }
    // The page then says that the game has ended, about a second before the program's end.
    void game_ends_after(const std::function<void()>& action) {
        act("\"do\": \"watch_end\"");
        action();
        act("\"expect_end\": true");
    }

    void write(const fs::path& out) const {
        std::ofstream json(out / (name + ".json"));
        json << "{\"query\": " << json_string(query) << ", \"changes\": {" << comma_joined(changes)
             << "},\n \"steps\": [\n";
        for (std::size_t k = 0; k < steps.size(); k++) {
            json << "  " << steps[k] << (k + 1 < steps.size() ? ",\n" : "\n");
        }
        json << "]}\n";
    }

    std::string name;
    std::string query;  // what the page's address asks for
    fs::path files;
    Composer composer;  // the screens the oracle expects, action by action
    std::vector<std::string> steps;
    std::vector<std::string> changes;
};

void walk_every_way(Script& s) {
    for (const Arrow* arrow : {&UP, &DOWN, &LEFT, &RIGHT}) {
        s.step(*arrow, level_one_after(*arrow));
    }
}

// The instructions drop a left click on Start; a right click and held Esc end them; play: a step,
// r, a won level, Esc; the next Start begins at level 1 again; Exit ends the game.
void flow(Script& s) {
    s.write_levels(test_levels());
    s.menu_appears();
    s.open_instructions();
    s.click(button_middle(BUTON_START_Y));
    s.expect_now("instructions, after a left click on Start");
    s.leave_instructions_by_right_click();
    s.open_instructions();
    s.leave_instructions_by_esc();
    s.start_play();
    s.step(UP, level_one_after(UP));
    s.reset_board();
    s.solve_level();
    s.level_follows();
    const TestLevel& second = TEST_LEVELS.at(1);
    s.step(*second.arrow, strip(second, SOLVING_STATES.at(1), second.arrow->facing));
    s.leave_play_by_esc();
    s.start_play();
    s.leave_play_by_esc();
    s.game_ends_after([&] { s.click(button_middle(BUTON_IESI_Y)); });
}

// Clicks on the four borders of every button change nothing; one pixel inside the corners acts.
void borders(Script& s) {
    s.write_levels(test_levels());
    s.menu_appears();
    for (const Spot border : button_borders()) {
        s.click(border);
    }
    s.expect_now("menu, after clicks on the buttons' borders");
    s.open_instructions(inner_corner_top_left(BUTON_INSTRUCTIUNI_Y));
    s.leave_instructions_by_right_click();
    s.open_instructions(inner_corner_bottom_right(BUTON_INSTRUCTIUNI_Y));
    s.leave_instructions_by_right_click();
    s.start_play(inner_corner_top_left(BUTON_START_Y));
    s.leave_play_by_esc();
    s.start_play(inner_corner_bottom_right(BUTON_START_Y));
    s.leave_play_by_esc();
    s.game_ends_after([&] { s.click(inner_corner_top_left(BUTON_IESI_Y)); });
}

// The ten test levels won one after the other: the final picture, then the end.
void final_picture(Script& s) {
    s.write_levels(test_levels());
    s.menu_appears();
    s.start_play();
    s.game_ends_after([&] {
        for (int level = 1; level <= NUMAR_NIVELURI; level++) {
            s.solve_level();
            s.level_follows();
        }
    });
}

// The boards of the game's own level file, as the oracle reads a board.
std::vector<Board> boards_of_level_file(const fs::path& file) {
    std::ifstream in(file);
    std::vector<Board> boards;
    for (int level = 0; level < NUMAR_NIVELURI; level++) {
        Board board;
        for (std::string& row : board.rows) {
            row.assign(BOARD_COLS, ' ');
            for (char& cell : row) {
                int code = 0;
                in >> code;
                cell = " #$.@"[code];
            }
        }
        boards.push_back(board);
    }
    return boards;
}

int presents_of_loading(const Board& board) {
    int presents = 1;
    for (const std::string& row : board.rows) {
        for (const char cell : row) {
            presents += cell == '#' || cell == '$' || cell == '.' ? 1 : 0;
        }
    }
    return presents;
}

// The kept solutions of the game's own levels.
std::vector<std::string> first_set_solutions(const fs::path& levels_dir) {
    std::vector<std::string> solutions;
    for (int level = 1; level <= NUMAR_NIVELURI; level++) {
        solutions.push_back(kept_solution(levels_dir.string(), level));
    }
    return solutions;
}

// The second set's solutions, one line each in levels/sets/2.solutions.
std::vector<std::string> second_set_solutions(const fs::path& levels_dir) {
    std::ifstream in(levels_dir / "sets" / "2.solutions");
    std::vector<std::string> solutions;
    for (std::string moves; std::getline(in, moves);) {
        solutions.push_back(moves);
    }
    return solutions;
}

// Ten levels of a level file, each played through its kept solution: every level's build-up
// shows each of its presents, and its screen is the oracle's; then the final picture and the end.
void kept_solutions(Script& s, const fs::path& level_file,
                    const std::vector<std::string>& solutions) {
    s.composer.play_levels(boards_of_level_file(level_file));
    s.menu_appears();
    s.act("\"do\": \"count_presents\"");
    s.start_play();
    s.act("\"presents\": " + std::to_string(presents_of_loading(s.composer.board())));
    s.game_ends_after([&] {
        for (int level = 1; level <= NUMAR_NIVELURI; level++) {
            s.act("\"do\": \"moves\", \"moves\": " +
                  json_string(solutions.at(static_cast<std::size_t>(level - 1))));
            if (level < NUMAR_NIVELURI) {
                s.act("\"do\": \"count_presents\"");
            }
            s.level_follows();
            if (level < NUMAR_NIVELURI) {
                s.act("\"presents\": " + std::to_string(presents_of_loading(s.composer.board())));
            }
        }
    });
}

// The open room of the key tests: a box off its target far from the man, so it is never won.
Board room(Poza man) {
    Board board = board_from({"$"}, 5, 5, man);
    board.rows[18][25] = '.';
    board.rows[11][15] = '@';
    return board;
}

// An arrow held, the browser repeating it, gives one step; so does one held while the page loses
// the focus and gets it back. Esc held on the instructions leaves them once.
void held_keys(Script& s) {
    s.write_levels(std::vector<Board>(NUMAR_NIVELURI, room(Poza::omulet)));
    s.menu_appears();
    s.open_instructions();
    s.leave_instructions_by_esc();
    s.expect_now("menu, Esc held and let go");
    s.start_play();
    Board after = board_from({"@"}, 11, 16, Poza::om_dreapta);
    after.rows[5][5] = '$';
    after.rows[18][25] = '.';
    const std::string right = s.composer.step(RIGHT, after);
    s.key("hold", "ArrowRight");
    s.key("repeat", "ArrowRight");
    s.expect(right);
    s.key("up", "ArrowRight");
    s.expect_now(right + ", the arrow held");
    Board below = after;
    below.rows[11][16] = ' ';
    below.rows[12][16] = '@';
    const std::string down = s.composer.step(DOWN, below);
    s.key("hold", "ArrowDown");
    s.expect(down);
    s.act("\"do\": \"lose_focus\"");
    s.key("repeat", "ArrowDown");
    s.key("up", "ArrowDown");
    s.expect_now(down + ", the arrow held across a loss of the focus");
}

// What the web game does without a picture, with broken ones, without the font's texts and with
// a level file that is missing or damaged: the same as the desktop game.
void visit_with_pictures(Script& s) {
    s.write_levels(test_levels());
    s.menu_appears();
    s.open_instructions();
    s.leave_instructions_by_right_click();
    s.start_play();
    walk_every_way(s);
    s.reset_board();
    s.leave_play_by_esc();
    s.game_ends_after([&] { s.click(button_middle(BUTON_IESI_Y)); });
}

void visit_with_broken_level(Script& s, int broken_level, const std::string& level_text) {
    s.composer.play_levels(test_levels());
    s.replace(LEVEL_FILE, level_text);
    s.menu_appears();
    s.start_play();
    while (s.composer.level() < broken_level - 1) {
        s.solve_level();
        s.level_follows();
    }
    s.solve_level();
    s.menu_appears();
    s.act("\"level_failure\": " + std::to_string(broken_level));
    s.start_play();
    s.leave_play_by_esc();
}

// No level can be read: Start writes one line and the menu takes clicks again; so does the next.
void visit_without_levels(Script& s) {
    s.menu_appears();
    s.click(button_middle(BUTON_START_Y));
    s.act("\"level_failure\": 1, \"lines\": 1");
    s.menu_appears();
    s.open_instructions();
    s.leave_instructions_by_right_click();
    s.click(button_middle(BUTON_START_Y));
    s.act("\"level_failure\": 1, \"lines\": 2");
    s.game_ends_after([&] { s.click(button_middle(BUTON_IESI_Y)); });
}

std::string with_line_damaged(const std::string& text, int number) {
    std::istringstream in(text);
    std::string out;
    std::string line;
    for (int n = 1; std::getline(in, line); n++) {
        out += (n == number ? "x" + line.substr(1) : line) + "\n";
    }
    return out;
}

std::string read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr int DAMAGED_LINE = 36;       // level 2, row 11: its first code becomes a word
constexpr int TRUNCATED_BYTES = 4096;  // the header and the first rows of a 1024x768 picture

// Each scenario NAME.json, and index.json: the scenarios' names in the order they were written.
void write_all(const fs::path& game_dir, const fs::path& levels_dir, const fs::path& out) {
    fs::create_directories(out);
    std::vector<std::string> names;
    const auto make = [&](const std::string& name, const std::set<Poza>& broken, bool with_font,
                          const std::function<void(Script&)>& body) {
        Script s(name, game_dir, out, broken, with_font);
        body(s);
        s.write(out);
        names.push_back(json_string(name));
    };
    make("flow", {}, true, flow);
    make("borders", {}, true, borders);
    make("final_picture", {}, true, final_picture);
    make("shipped_levels", {}, true, [&](Script& s) {
        kept_solutions(s, game_dir / LEVEL_FILE, first_set_solutions(levels_dir));
    });
    make("second_set", {}, true, [&](Script& s) {
        s.query = "?set=2";
        kept_solutions(s, game_dir / "sets" / "2" / LEVEL_FILE, second_set_solutions(levels_dir));
    });
    make("held_keys", {}, true, held_keys);
    // Each picture missing in turn. The final picture is drawn only after the tenth level: without
    // it the last board stays.
    std::set<Poza> all;
    for (const FisaPozei& picture : POZE) {
        make(missing_picture_case(picture), {picture.poza}, true, [&picture](Script& s) {
            s.remove(picture.fisier);
            if (picture.poza == Poza::final) {
                final_picture(s);
            } else {
                visit_with_pictures(s);
            }
        });
        all.insert(picture.poza);
    }
    make("missing_all_pictures", all, true, [](Script& s) {
        for (const FisaPozei& picture : POZE) {
            s.remove(picture.fisier);
        }
        visit_with_pictures(s);
    });
    make("text_as_picture", {Poza::wall}, true, [](Script& s) {
        s.replace(fisa(Poza::wall).fisier, "a wall made of words\n");
        visit_with_pictures(s);
    });
    make("truncated_picture", {Poza::background}, true, [&](Script& s) {
        const std::string file = fisa(Poza::background).fisier;
        s.replace(file, read_bytes(game_dir / file).substr(0, TRUNCATED_BYTES));
        visit_with_pictures(s);
    });
    make("missing_font", {}, false, [](Script& s) {
        s.remove(TEXTS_FILE);
        visit_with_pictures(s);
    });
    make("levels_missing", {}, true, [](Script& s) {
        s.remove(LEVEL_FILE);
        visit_without_levels(s);
    });
    make("levels_empty", {}, true, [](Script& s) {
        s.replace(LEVEL_FILE, "");
        visit_without_levels(s);
    });
    make("levels_damaged", {}, true, [](Script& s) {
        visit_with_broken_level(s, 2,
                                with_line_damaged(level_file_text(test_levels()), DAMAGED_LINE));
    });
    std::ofstream(out / "index.json") << "[" << comma_joined(names) << "]\n";
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: web_frames GAME_DIR LEVELS_DIR OUTDIR\n");
        return 64;
    }
    return run_reporting("web_frames", [&] { write_all(argv[1], argv[2], argv[3]); });
}
