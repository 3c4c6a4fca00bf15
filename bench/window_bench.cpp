// The window benchmark's driver: runs the real game and the bare SDL program in a private Xvfb on
// the window tests' X driver and prints what a player feels, one "name|value" line per figure.
// Usage: window_bench GAME_DIR BARE_SDL PICTURE WORK_DIR
// GAME_DIR is a scratch game directory whose level file the benchmark writes; the game and the
// bare program load SDL from PELLIMAR_GAME_LD_LIBRARY_PATH when it is set.
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "play/level.h"
#include "shell/window.h"
#include "window/player.h"

namespace {

namespace fs = std::filesystem;

constexpr int IDLE_SECONDS = 5;
constexpr int LATENCY_STEPS = 200;
constexpr int LONG_PLAY_STEPS = 10000;
constexpr int BARE_PRESENTS = 200;
constexpr int HOLDS = 10;
constexpr int HOLD_MS = 2000;
constexpr double QUIET_MS = 500;           // a screen is complete once nothing was drawn so long
constexpr double FRAME_TIMEOUT_MS = 5000;  // the longest wait for a frame that must come
constexpr int FIRST_PERCENTILE = 50;
constexpr int SECOND_PERCENTILE = 95;

// One closed room with the man in its middle, free to walk left and right, and a box off its
// target, so that the level is never won.
constexpr int ROOM_TOP = 2;
constexpr int ROOM_LEFT = 2;
constexpr int ROOM_BOTTOM = BOARD_ROWS - 3;
constexpr int ROOM_RIGHT = BOARD_COLS - 3;
constexpr int MAN_ROW = 11;
constexpr int MAN_COL = 15;

Board room(int man_col, Poza man) {
    std::vector<std::string> drawing;
    for (int row = ROOM_TOP; row <= ROOM_BOTTOM; row++) {
        const bool edge = row == ROOM_TOP || row == ROOM_BOTTOM;
        std::string line(static_cast<std::size_t>(ROOM_RIGHT - ROOM_LEFT + 1), edge ? '#' : ' ');
        line.front() = line.back() = '#';
        drawing.push_back(line);
    }
    Board board = board_from(drawing, ROOM_TOP, ROOM_LEFT, man);
    board.rows[5][5] = '$';
    board.rows[18][25] = '.';
    board.rows[MAN_ROW][static_cast<std::size_t>(man_col)] = '@';
    return board;
}

void print(const char* name, double value, const char* unit) {
    std::printf("%s (%s)|%.2f\n", name, unit, value);
}

// The process's CPU time so far, in clock ticks.
long cpu_ticks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int n = 3; n <= 15 && fields >> field; n++) {
        utime = n == 14 ? std::stol(field) : utime;
        stime = n == 15 ? std::stol(field) : stime;
    }
    return utime + stime;
}

double idle_cpu_percent(pid_t pid) {
    const long before = cpu_ticks(pid);
    sleep(IDLE_SECONDS);
    return 100.0 * (cpu_ticks(pid) - before) / (IDLE_SECONDS * sysconf(_SC_CLK_TCK));
}

double resident_mib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024;
        }
    }
    return 0;
}

double percentile(std::vector<double> values, int percent) {
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) * percent / 100];
}

// The time from a start, or a click, to the last drawing it caused.
double until_drawn(xdriver::Server& server, double since, const std::string& what) {
    const double shown = server.wait_quiet(QUIET_MS, FRAME_TIMEOUT_MS);
    if (shown < 0) {
        throw std::runtime_error("nothing was drawn after " + what);
    }
    return shown - since;
}

// The bare SDL program: start to picture, and the mean time of one present.
std::pair<double, double> bare_program(xdriver::Server& server, const std::string& bare,
                                       const std::string& picture, const fs::path& work) {
    std::vector<std::string> environment;
    if (!game_library_path().empty()) {
        environment.push_back("LD_LIBRARY_PATH=" + game_library_path());
    }
    const double started = xdriver::now_ms();
    double start_to_picture = 0;
    {
        xdriver::Process shown(
            server, {bare, {picture}, ".", environment, work / "bare.out", work / "bare.err"});
        start_to_picture = until_drawn(server, started, "the bare program started");
    }
    server.wait_quiet(QUIET_MS, QUIET_MS);
    xdriver::Process timed(server, {bare,
                                    {picture, std::to_string(BARE_PRESENTS)},
                                    ".",
                                    environment,
                                    work / "presents.out",
                                    work / "presents.err"});
    while (timed.running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream out(work / "presents.out");
    double one_present = 0;
    if (!(out >> one_present)) {
        throw std::runtime_error("the bare SDL program did not time its presents");
    }
    server.wait_quiet(QUIET_MS, QUIET_MS);
    return {start_to_picture, one_present};
}

// The presents of the bench level's loading: one per wall, box or target cell, and one more once
// the whole level is drawn.
int level_presents(const Board& board) {
    int presents = 1;
    for (const std::string& row : board.rows) {
        presents += static_cast<int>(std::count_if(row.begin(), row.end(), [](char cell) {
            return cell == '#' || cell == '$' || cell == '.';
        }));
    }
    return presents;
}

// The column the man stands in on row MAN_ROW, facing the given way, or -1 when the screen shows
// him nowhere there.
int man_column(Player& player, Poza facing) {
    const Frame shot = player.capture();
    for (int col = ROOM_LEFT + 1; col < ROOM_RIGHT; col++) {
        Frame expected = black_screen();
        draw_loading(expected, player.pictures(), room(col, facing));
        if (expected == shot) {
            return col;
        }
    }
    return -1;
}

// Each arrow held through the server: the steps it made beyond the one it asks for.
int extra_steps_over_holds(Player& player) {
    int extra = 0;
    int col = player.board().rows[MAN_ROW].find('@');
    for (int n = 0; n < HOLDS; n++) {
        const Arrow& arrow = n % 2 == 0 ? RIGHT : LEFT;
        player.server().hold(arrow.key, HOLD_MS);
        player.server().wait_quiet(QUIET_MS, QUIET_MS);
        const int now = man_column(player, arrow.facing);
        if (now < 0) {
            throw std::runtime_error("the man is not on his row after a held arrow");
        }
        extra += std::abs(now - col) - 1;
        col = now;
    }
    return extra;
}

// The time from closing a window that covered the whole menu to the menu whole again, or -1 when
// it is not back within FRAME_TIMEOUT_MS.
double menu_back_after_cover(Player& player) {
    xdriver::Server& server = player.server();
    server.close_cover(server.open_cover(FRAME_TIMEOUT_MS));
    const double closed = xdriver::now_ms();
    while (player.capture() != player.screen()) {
        if (xdriver::now_ms() > closed + FRAME_TIMEOUT_MS) {
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return xdriver::now_ms() - closed;
}

void run(const fs::path& game_dir, const std::string& bare, const std::string& picture,
         const fs::path& work) {
    fs::create_directories(work);
    xdriver::Server server(WINDOW_WIDTH, WINDOW_HEIGHT, work / "xvfb.log");
    const auto [bare_start, one_present] = bare_program(server, bare, picture, work);

    Player player(work / "game", game_dir);
    const Board start = room(MAN_COL, Poza::omulet);
    player.write_levels(game_dir / LEVEL_FILE, std::vector<Board>(NUMAR_NIVELURI, start));
    player.launch(game_dir / "pellimar", game_dir);
    player.menu_appears();
    const double game_start = xdriver::now_ms() - player.launched_at();
    const pid_t game = player.process().pid();
    const double menu_cpu = idle_cpu_percent(game);
    const double menu_rss = resident_mib(game);
    const double menu_back = menu_back_after_cover(player);

    player.open_instructions();
    const double instructions_cpu = idle_cpu_percent(game);
    player.leave_instructions_by_right_click();

    const double clicked = xdriver::now_ms();
    player.start_play();
    const double buildup = xdriver::now_ms() - clicked;
    const double play_cpu = idle_cpu_percent(game);
    const double level_rss = resident_mib(game);

    std::vector<double> latencies;
    for (int n = 0; n < LONG_PLAY_STEPS; n++) {
        const Arrow& arrow = n % 2 == 0 ? RIGHT : LEFT;
        const double latency =
            player.timed_step(arrow, room(n % 2 == 0 ? MAN_COL + 1 : MAN_COL, arrow.facing));
        if (n < LATENCY_STEPS) {
            latencies.push_back(latency);
        }
    }
    const double long_play_rss = resident_mib(game);
    const int extra_steps = extra_steps_over_holds(player);

    print("idle CPU at the menu", menu_cpu, "% of a core");
    print("idle CPU on the instructions", instructions_cpu, "% of a core");
    print("idle CPU in play", play_cpu, "% of a core");
    print("key to screen, median", percentile(latencies, FIRST_PERCENTILE), "ms");
    print("key to screen, 95th percentile", percentile(latencies, SECOND_PERCENTILE), "ms");
    print("one present of a bare SDL program", one_present, "ms");
    print("level build-up", buildup, "ms");
    print("its presents x one present", level_presents(start) * one_present, "ms");
    print("start to menu on screen", game_start, "ms");
    print("menu whole again after a window over it closes", menu_back, "ms");
    print("bare SDL program, start to picture", bare_start, "ms");
    print("resident memory after the menu", menu_rss, "MiB");
    print("resident memory after a level", level_rss, "MiB");
    print("resident memory after 10,000 steps", long_play_rss, "MiB");
    print("extra steps over 10 holds of 2 s", extra_steps, "steps");
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: window_bench GAME_DIR BARE_SDL PICTURE WORK_DIR\n");
        return 1;
    }
    return run_reporting("window_bench", [&] { run(argv[1], argv[2], argv[3], argv[4]); });
}
