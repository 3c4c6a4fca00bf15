// The real game in a real X window: the screen flow, the menu's hit test, missing or broken data
// and held keys, each checked frame by frame against the drawing oracle.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "play/level.h"
#include "shell/desktop.h"
#include "shell/shell.h"
#include "window/player.h"

namespace {

namespace fs = std::filesystem;

// The scratch folder of the running test, apart for each SDL library since both may run at once.
fs::path work_folder() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '-');
    return fs::path(WINDOW_WORK) / (game_library_path().empty() ? "classic" : "compat") / name;
}

fs::path copy_game(const fs::path& work) {
    fs::remove_all(work);
    fs::create_directories(work);
    fs::copy(GAME_DIR, work / "game", fs::copy_options::recursive);
    return work / "game";
}

// The built game in a scratch copy of its folder, which a case may damage, with the test levels.
struct ScratchGame {
    explicit ScratchGame(const std::set<Poza>& broken = {}, bool with_font = true)
        : player(work, GAME_DIR, broken, with_font) {
        player.write_levels(folder / LEVEL_FILE, test_levels());
    }
    void launch() { player.launch(folder / "pellimar", folder); }

    fs::path work = work_folder();
    fs::path folder = copy_game(work);
    Player player;
};

constexpr double SIGNAL_END_MS = 5000;  // the longest wait for the end after a signal
constexpr int HOLD_MS = 2000;           // a key held as long as a player holds one on purpose
constexpr int HOLD_ROUNDS = 2;          // each arrow is held this many times
constexpr int ESC_HOLDS = 2;            // the instructions are left this many times with Esc held
constexpr int TIMED_STEPS = 60;         // keys whose frame is timed in one round, an even number
constexpr int TIMED_ROUNDS = 3;         // rounds at most: one a loaded machine slowed is made again
// Far below the median of frames that wait for the wait's safety bound (half of it: of 60 keys,
// a median below this is some four standard deviations away), and above that of frames that
// follow the key on a machine that is not loaded throughout.
constexpr double MEDIAN_KEY_TO_FRAME_MS = 0.3 * ASTEPTARE_MAXIMA_MS;

// The man walks off his start and back, facing each way once: every facing picture is drawn.
void walk_every_way(Player& player) {
    for (const Arrow* arrow : {&UP, &DOWN, &LEFT, &RIGHT}) {
        player.step(*arrow, level_one_after(*arrow));
    }
}

// The open room of the key tests: a box off its target far from the man, so it is never won.
Board room(int man_row, int man_col, Poza man) {
    Board board = board_from({"$"}, 5, 5, man);
    board.rows[18][25] = '.';
    board.rows.at(static_cast<std::size_t>(man_row)).at(static_cast<std::size_t>(man_col)) = '@';
    return board;
}
constexpr int ROOM_ROW = 11;
constexpr int ROOM_COL = 15;

void play_in_room(ScratchGame& game) {
    game.player.write_levels(
        game.folder / LEVEL_FILE,
        std::vector<Board>(NUMAR_NIVELURI, room(ROOM_ROW, ROOM_COL, Poza::omulet)));
    game.launch();
    game.player.menu_appears();
    game.player.start_play();
}

}  // namespace

// The instructions drop a left click (on Start, even) and a close request; a right click and Esc
// end them. Play drops a close request; Esc leaves it and the next Start begins at level 1 again.
// The close request at the menu ends the game.
TEST(WindowFlow, MenusPlayAndTheCloseRequest) {
    ScratchGame game;
    Player& player = game.player;
    game.launch();
    player.menu_appears();
    player.open_instructions();
    player.click(button_middle(BUTON_START_Y));
    player.request_close();
    player.leave_instructions_by_right_click();
    player.open_instructions();
    player.leave_instructions_by_esc();
    player.start_play();
    player.request_close();
    player.step(UP, level_one_after(UP));
    player.reset_board();
    player.solve_level();
    player.level_follows();
    const TestLevel& second = TEST_LEVELS.at(1);
    player.step(*second.arrow, strip(second, SOLVING_STATES.at(1), second.arrow->facing));
    player.leave_play_by_esc();
    player.start_play();
    player.leave_play_by_esc();
    player.expect_exit_after([&] { player.request_close(); });
    player.expect_no_stderr();
}

// All ten levels won: the final picture, then the end of the game.
TEST(WindowFlow, FinalPicture) {
    ScratchGame game;
    Player& player = game.player;
    game.launch();
    player.menu_appears();
    player.start_play();
    player.solve_all_levels();
    player.expect_exit_after([] {});
    player.expect_no_stderr();
}

// The Exit button, after a game left with Esc, clicked at its bottom-right inner corner.
TEST(WindowFlow, ExitButton) {
    ScratchGame game;
    Player& player = game.player;
    game.launch();
    player.menu_appears();
    player.start_play();
    player.leave_play_by_esc();
    player.expect_exit_after([&] { player.click(inner_corner_bottom_right(BUTON_IESI_Y)); });
    player.expect_no_stderr();
}

// A button's border lies outside it: clicks on the four borders of every button change nothing,
// clicks one pixel inside its corners act.
TEST(WindowMenu, BordersAreOutsideTheButtons) {
    ScratchGame game;
    Player& player = game.player;
    game.launch();
    player.menu_appears();
    for (const Spot border : button_borders()) {
        player.click(border);
    }
    player.expect_screen_now("menu, after clicks on the buttons' borders");
    player.open_instructions(inner_corner_top_left(BUTON_INSTRUCTIUNI_Y));
    player.leave_instructions_by_right_click();
    player.open_instructions(inner_corner_bottom_right(BUTON_INSTRUCTIUNI_Y));
    player.leave_instructions_by_right_click();
    player.start_play(inner_corner_top_left(BUTON_START_Y));
    player.leave_play_by_esc();
    player.start_play(inner_corner_bottom_right(BUTON_START_Y));
    player.leave_play_by_esc();
    player.expect_exit_after([&] { player.click(inner_corner_top_left(BUTON_IESI_Y)); });
}

namespace {

// Every picture but the final one is drawn once at least: the menu, the instructions, a level,
// the four facing pictures, the reset's background.
void visit_with_pictures(Player& player) {
    player.menu_appears();
    player.open_instructions();
    player.leave_instructions_by_right_click();
    player.start_play();
    walk_every_way(player);
    player.reset_board();
    player.leave_play_by_esc();
    player.expect_exit_after([&] { player.click(button_middle(BUTON_IESI_Y)); });
    player.expect_no_stderr();
}

// The final picture is drawn only after the tenth level: without it the last board stays.
void visit_winning_all_levels(Player& player) {
    player.menu_appears();
    player.start_play();
    player.solve_all_levels();
    player.expect_exit_after([] {});
    player.expect_no_stderr();
}

// No level can be read: Start writes one line and the menu takes clicks again; so does the next.
void visit_without_levels(Player& player) {
    player.menu_appears();
    player.click(button_middle(BUTON_START_Y));
    player.expect_stderr_lines(1);
    player.menu_appears();
    player.open_instructions();
    player.leave_instructions_by_right_click();
    player.click(button_middle(BUTON_START_Y));
    player.expect_stderr_lines(2);
    player.expect_level_failures(1);
    player.expect_exit_after([&] { player.click(button_middle(BUTON_IESI_Y)); });
}

// The levels before the broken one are played; then the menu returns with one line written, and
// the next Start reads the file again from its first level.
void visit_with_broken_level(Player& player, int broken_level) {
    player.menu_appears();
    player.start_play();
    while (player.level() < broken_level - 1) {
        player.solve_level();
        player.level_follows();
    }
    player.solve_level();
    player.menu_appears();
    player.expect_stderr_lines(1);
    player.expect_level_failures(broken_level);
    player.start_play();
    player.leave_play_by_esc();
    player.expect_exit_after([&] { player.click(button_middle(BUTON_IESI_Y)); });
}

constexpr int SHORT_FILE_LINES = 51;  // two whole levels and three rows of the third
constexpr int DAMAGED_LINE = 36;  // level 2, row 11: its first code, a floor cell, becomes a word
constexpr int TRUNCATED_BYTES = 4096;  // the header and the first rows of a 1024x768 picture

// One case of missing or broken data: what it breaks in the scratch game folder, the pictures the
// game then cannot hold, whether the font is there, and the visit that shows it.
struct DataCase {
    std::string name;
    std::function<void(const fs::path& game)> damage;
    std::set<Poza> broken;
    bool with_font;
    std::function<void(Player&)> visit;
};

void keep_lines(const fs::path& file, int count) {
    std::ifstream in(file);
    std::string kept;
    std::string line;
    for (int n = 0; n < count && std::getline(in, line); n++) {
        kept += line + "\n";
    }
    in.close();
    std::ofstream(file) << kept;
}

void damage_line(const fs::path& file, int number) {
    std::ifstream in(file);
    std::string text;
    std::string line;
    for (int n = 1; std::getline(in, line); n++) {
        text += (n == number ? "x" + line.substr(1) : line) + "\n";
    }
    in.close();
    std::ofstream(file) << text;
}

std::vector<DataCase> data_cases() {
    std::vector<DataCase> cases;
    std::set<Poza> all;
    for (const FisaPozei& picture : POZE) {
        const std::string file = picture.fisier;
        const bool last_drawn = picture.poza == Poza::final;
        cases.push_back({missing_picture_case(picture),
                         [file](const fs::path& game) { fs::remove(game / file); },
                         {picture.poza},
                         true,
                         last_drawn ? visit_winning_all_levels : visit_with_pictures});
        all.insert(picture.poza);
    }
    const fs::path wall = fisa(Poza::wall).fisier;
    const fs::path menu_background = fisa(Poza::background).fisier;
    cases.push_back({"missing_all_pictures",
                     [](const fs::path& game) {
                         for (const FisaPozei& picture : POZE) {
                             fs::remove(game / picture.fisier);
                         }
                     },
                     all, true, visit_with_pictures});
    cases.push_back(
        {"text_as_picture",
         [wall](const fs::path& game) { std::ofstream(game / wall) << "a wall made of words\n"; },
         {POZE[0].poza},
         true,
         visit_with_pictures});
    cases.push_back({"truncated_picture",
                     [menu_background](const fs::path& game) {
                         fs::resize_file(game / menu_background, TRUNCATED_BYTES);
                     },
                     {Poza::background},
                     true,
                     visit_with_pictures});
    cases.push_back({"missing_font",
                     [](const fs::path& game) { fs::remove(game / FONT_FILE); },
                     {},
                     false,
                     visit_with_pictures});
    cases.push_back({"levels_missing",
                     [](const fs::path& game) { fs::remove(game / LEVEL_FILE); },
                     {},
                     true,
                     visit_without_levels});
    cases.push_back({"levels_empty",
                     [](const fs::path& game) { std::ofstream(game / LEVEL_FILE).flush(); },
                     {},
                     true,
                     visit_without_levels});
    cases.push_back({"levels_short",
                     [](const fs::path& game) { keep_lines(game / LEVEL_FILE, SHORT_FILE_LINES); },
                     {},
                     true,
                     [](Player& player) { visit_with_broken_level(player, 3); }});
    cases.push_back({"levels_damaged",
                     [](const fs::path& game) { damage_line(game / LEVEL_FILE, DAMAGED_LINE); },
                     {},
                     true,
                     [](Player& player) { visit_with_broken_level(player, 2); }});
    return cases;
}

// The case's name stands for it in the test list.
void PrintTo(const DataCase& data, std::ostream* out) {
    *out << data.name;
}

class WindowData : public testing::TestWithParam<DataCase> {};

}  // namespace

TEST_P(WindowData, GameGoesOnAsItCan) {
    const DataCase& data = GetParam();
    ScratchGame game(data.broken, data.with_font);
    data.damage(game.folder);
    game.launch();
    data.visit(game.player);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowData, testing::ValuesIn(data_cases()),
                         [](const testing::TestParamInfo<DataCase>& info) {
                             return info.param.name;
                         });

// A held arrow gives one key-down, so one step, however long the server repeats it.
TEST(WindowKeys, HeldArrowStepsOnce) {
    ScratchGame game;
    Player& player = game.player;
    play_in_room(game);
    struct Hold {
        const Arrow* arrow;
        int row;
        int col;
    };
    const Hold holds[] = {{&DOWN, ROOM_ROW + 1, ROOM_COL},
                          {&UP, ROOM_ROW, ROOM_COL},
                          {&LEFT, ROOM_ROW, ROOM_COL - 1},
                          {&RIGHT, ROOM_ROW, ROOM_COL}};
    for (int round = 0; round < HOLD_ROUNDS; round++) {
        for (const Hold& hold : holds) {
            player.hold_step(*hold.arrow, room(hold.row, hold.col, hold.arrow->facing), HOLD_MS);
        }
    }
}

// Esc held on the instructions ends them once: the menu comes back and nothing is drawn again
// while the key stays down; the close request, honoured only at the menu, then ends the game.
TEST(WindowKeys, HeldEscLeavesTheInstructionsOnce) {
    ScratchGame game;
    Player& player = game.player;
    game.launch();
    player.menu_appears();
    for (int hold = 0; hold < ESC_HOLDS; hold++) {
        player.open_instructions();
        draw_menu(player.screen(), player.pictures());
        const double pressed = xdriver::now_ms();
        player.server().key_down(XK_Escape);
        player.expect_screen("menu, with Esc held");
        player.server().forget_damage();
        const double drawn_again = player.server().next_damage(pressed + HOLD_MS);
        player.server().key_up(XK_Escape);
        EXPECT_LT(drawn_again, 0) << "the screen was drawn again while Esc was held";
        player.expect_screen_now("menu, after Esc");
    }
    player.expect_exit_after([&] { player.request_close(); });
}

// The wait for input wakes at the key itself: the frame follows the key far sooner than the
// wait's safety bound would let it. A wait that slept out its bound gives that median in every
// round; a loaded machine slows some rounds only.
TEST(WindowKeys, FrameFollowsTheKeyAtOnce) {
    ScratchGame game;
    Player& player = game.player;
    play_in_room(game);
    double quickest = ASTEPTARE_MAXIMA_MS;
    for (int round = 0; round < TIMED_ROUNDS && quickest >= MEDIAN_KEY_TO_FRAME_MS; round++) {
        std::vector<double> latencies;
        for (int n = 0; n < TIMED_STEPS; n++) {
            const Arrow& arrow = n % 2 == 0 ? RIGHT : LEFT;
            const int col = n % 2 == 0 ? ROOM_COL + 1 : ROOM_COL;
            latencies.push_back(player.timed_step(arrow, room(ROOM_ROW, col, arrow.facing)));
        }
        std::sort(latencies.begin(), latencies.end());
        quickest = std::min(quickest, latencies[latencies.size() / 2]);
    }
    EXPECT_LT(quickest, MEDIAN_KEY_TO_FRAME_MS)
        << "median ms from a key to its frame, in the quickest of the rounds";
}

// Under a real window manager the game's window shows its screen again whenever another window
// has covered it or it was minimized: at the menu and on the instructions.
TEST(WindowDesktop, MenuAndInstructionsComeBack) {
    ScratchGame game;
    Player& player = game.player;
    player.manage_windows();
    game.launch();
    player.menu_appears();
    player.survive(Disturbance::cover);
    player.survive(Disturbance::minimize);
    player.open_instructions();
    player.survive(Disturbance::cover);
    player.survive(Disturbance::minimize);
    player.leave_instructions_by_right_click();
    player.expect_exit_after([&] { player.request_close(); });
}

// The same in play after some steps, in the pauses after two won levels (an arrow tapped in the
// second pause is the next level's first step) and on the final picture.
TEST(WindowDesktop, PlayPausesAndTheFinalPictureComeBack) {
    ScratchGame game;
    Player& player = game.player;
    player.manage_windows();
    game.launch();
    player.menu_appears();
    player.start_play();
    walk_every_way(player);
    player.survive(Disturbance::cover);
    player.survive(Disturbance::minimize);
    // A disturbance that outlasts a pause, as on a loaded machine, is made again in the next.
    for (const Disturbance in_pause : {Disturbance::cover, Disturbance::minimize}) {
        bool came_back = false;
        while (!came_back) {
            ASSERT_LT(player.level(), NUMAR_NIVELURI - 1)
                << "every disturbance outlasted the pause it was made in";
            const TestLevel& level = TEST_LEVELS.at(static_cast<std::size_t>(player.level() - 1));
            const Arrow& arrow = *level.arrow;
            player.step(arrow, strip(level, SOLVING_STATES[1], arrow.facing));
            came_back = player.winning_step_disturbed(
                arrow, strip(level, SOLVING_STATES[2], arrow.facing), in_pause);
        }
        if (in_pause == Disturbance::cover) {
            player.level_follows();
        }
    }
    const TestLevel& next = TEST_LEVELS.at(static_cast<std::size_t>(player.level()));
    const Arrow& arrow = *next.arrow;
    player.step_into_next_level(arrow, strip(next, SOLVING_STATES[1], arrow.facing));
    player.step(arrow, strip(next, SOLVING_STATES[2], arrow.facing));
    player.level_follows();
    player.solve_all_levels();
    player.survive(Disturbance::cover);
    player.survive(Disturbance::minimize);
    player.expect_exit_after([] {});
}

// An arrow held while another window takes the focus and gives it back makes one step.
TEST(WindowDesktop, HeldArrowAcrossAChangeOfFocusStepsOnce) {
    ScratchGame game;
    Player& player = game.player;
    player.manage_windows();
    play_in_room(game);
    player.hold_step_across_focus(RIGHT, room(ROOM_ROW, ROOM_COL + 1, RIGHT.facing));
    player.hold_step_across_focus(LEFT, room(ROOM_ROW, ROOM_COL, LEFT.facing));
}

// Ctrl+C and SIGTERM end the game on every screen, as they end any program: it ends as a program
// ended by that signal does, which only their default action gives (a request to close would end
// it with 0, and only at the menu). That the game leaves them that action is the in-process
// tests'.
struct SignalCase {
    const char* screen;
    int signal;
};

class WindowSignals : public ::testing::TestWithParam<SignalCase> {};

TEST_P(WindowSignals, EndTheGameAtOnce) {
    ScratchGame game;
    Player& player = game.player;
    game.launch();
    player.menu_appears();
    const std::string screen = GetParam().screen;
    if (screen == "instructions") {
        player.open_instructions();
    } else if (screen == "play") {
        player.start_play();
        player.step(UP, level_one_after(UP));
    }
    EXPECT_EQ(player.process().end_with_signal(GetParam().signal, SIGNAL_END_MS),
              GetParam().signal);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, WindowSignals,
                         ::testing::Values(SignalCase{"menu", SIGINT}, SignalCase{"menu", SIGTERM},
                                           SignalCase{"instructions", SIGINT},
                                           SignalCase{"instructions", SIGTERM},
                                           SignalCase{"play", SIGINT}, SignalCase{"play", SIGTERM}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) {
                             return std::string(info.param.screen) +
                                    (info.param.signal == SIGINT ? "_SIGINT" : "_SIGTERM");
                         });
