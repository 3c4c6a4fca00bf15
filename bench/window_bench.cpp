// The window benchmark's driver: runs the real game and the bare SDL program on the current X
// display and prints what a player feels, one "name|value" line per figure.
// Usage: window_bench GAME_DIR BARE_SDL PICTURE
// GAME_DIR is a scratch game directory whose level file holds the benchmark's level (written by
// bench/window_bench); the game and the bare program load whichever SDL LD_LIBRARY_PATH gives.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "menu/menu.h"
#include "play/board.h"
#include "shell/window.h"

namespace {

constexpr int IDLE_SECONDS = 5;
constexpr int LATENCY_STEPS = 200;
constexpr int LONG_PLAY_STEPS = 10000;
constexpr int BARE_PRESENTS = 200;
constexpr double QUIET_MS = 500;  // a screen is complete once nothing was drawn for this long
constexpr double STEP_TIMEOUT_MS = 5000;  // the longest wait for a frame that must come
constexpr int FIRST_PERCENTILE = 50;
constexpr int SECOND_PERCENTILE = 95;

Display* display = nullptr;
Window root = 0;
int damage_event = 0;

double now_ms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void die(const std::string& what) {
    std::fprintf(stderr, "window_bench: %s\n", what.c_str());
    std::exit(1);
}

void print(const char* name, double value, const char* unit) {
    std::printf("%s (%s)|%.2f\n", name, unit, value);
}

// Waits for the next damage report on the root window; its time, or a negative number when none
// comes before the deadline.
double next_damage(double deadline_ms) {
    while (true) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damage_event + XDamageNotify) {
                return now_ms();
            }
        }
        const double left = deadline_ms - now_ms();
        if (left <= 0) {
            return -1;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left) + 1);
    }
}

// Drawing that begins within first_ms and goes on until the screen has been quiet for QUIET_MS:
// the time of its last damage report, or a negative number when nothing was drawn.
double last_damage(double first_ms = QUIET_MS) {
    double last = next_damage(now_ms() + first_ms);
    for (double at = last; at >= 0; at = next_damage(now_ms() + QUIET_MS)) {
        last = at;
    }
    return last;
}

pid_t spawn(const std::string& dir, const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        if (chdir(dir.c_str()) == 0) {
            execv(argv[0], argv.data());
        }
        _exit(127);
    }
    return pid;
}

void end(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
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

// Clicks at a window position (the window stands at the screen's corner without a window
// manager); the pointer moves first and its drawing settles before the click.
double click(int x, int y, unsigned button) {
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XFlush(display);
    last_damage();
    const double at = now_ms();
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XFlush(display);
    return at;
}

// A left click in the middle of the menu button whose top edge is at row top.
double click_button(int top) {
    return click(BUTON_X + BUTON_W / 2, top + BUTON_H / 2, Button1);
}

// Drops the damage reports already received: the rest of the last frame's.
void forget_damage() {
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

// One arrow key: the time from its injection to the frame of the step on screen.
double step(KeySym arrow) {
    const KeyCode code = XKeysymToKeycode(display, arrow);
    forget_damage();
    const double at = now_ms();
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XFlush(display);
    const double shown = next_damage(at + STEP_TIMEOUT_MS);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
    if (shown < 0) {
        die("no frame after an arrow key");
    }
    return shown - at;
}

double percentile(std::vector<double> values, int percent) {
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) * percent / 100];
}

// The bench level holds a wall, box or target in this many cells: one present each, and one more
// once the whole level is drawn.
int level_presents(const std::string& game_dir) {
    std::ifstream level(game_dir + "/fisiere/nivel.in");
    int presents = 1;
    int code = 0;
    for (int cell = 0; cell < BOARD_ROWS * BOARD_COLS && level >> code; cell++) {
        presents += code == COD_ZID || code == COD_CUTIE || code == COD_CENTRU ? 1 : 0;
    }
    return presents;
}

double start_to_screen(pid_t pid, double started) {
    const double shown = last_damage(STEP_TIMEOUT_MS);
    if (shown < 0 || kill(pid, 0) != 0) {
        die("nothing was drawn after the program started");
    }
    return shown - started;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        die("usage: window_bench GAME_DIR BARE_SDL PICTURE");
    }
    const std::string game_dir = argv[1], bare = argv[2], picture = argv[3];
    display = XOpenDisplay(nullptr);
    int error_base = 0;
    if (display == nullptr || !XDamageQueryExtension(display, &damage_event, &error_base)) {
        die("no X display with the DAMAGE extension");
    }
    root = DefaultRootWindow(display);
    // A game run before on this display may have taken the keyboard focus with it when it ended.
    XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
    // One report for every drawing anywhere on the screen: the game's window is all there is.
    XDamageCreate(display, root, XDamageReportRawRectangles);
    XSync(display, False);

    double started = now_ms();
    const pid_t bare_pid = spawn(".", {bare, picture});
    const double bare_start = start_to_screen(bare_pid, started);
    end(bare_pid);
    last_damage();
    FILE* presents =
        popen((bare + " " + picture + " " + std::to_string(BARE_PRESENTS)).c_str(), "r");
    double one_present = 0;
    if (presents == nullptr || std::fscanf(presents, "%lf", &one_present) != 1) {
        die("the bare SDL program did not time its presents");
    }
    pclose(presents);
    last_damage();

    started = now_ms();
    const pid_t game = spawn(game_dir, {game_dir + "/pellimar"});
    const double game_start = start_to_screen(game, started);
    const double menu_cpu = idle_cpu_percent(game);
    const double menu_rss = resident_mib(game);

    click_button(BUTON_INSTRUCTIUNI_Y);
    last_damage(STEP_TIMEOUT_MS);
    const double instructions_cpu = idle_cpu_percent(game);
    click(WINDOW_WIDTH / 2, WINDOW_HEIGHT / 2, Button3);
    last_damage(STEP_TIMEOUT_MS);

    const double clicked = click_button(BUTON_START_Y);
    const double buildup = last_damage(STEP_TIMEOUT_MS) - clicked;
    const double play_cpu = idle_cpu_percent(game);
    const double level_rss = resident_mib(game);

    std::vector<double> latencies;
    for (int n = 0; n < LATENCY_STEPS; n++) {
        latencies.push_back(step(n % 2 == 0 ? XK_Right : XK_Left));
    }
    for (int n = LATENCY_STEPS; n < LONG_PLAY_STEPS; n++) {
        step(n % 2 == 0 ? XK_Right : XK_Left);
    }
    const double long_play_rss = resident_mib(game);
    end(game);

    print("idle CPU at the menu", menu_cpu, "% of a core");
    print("idle CPU on the instructions", instructions_cpu, "% of a core");
    print("idle CPU in play", play_cpu, "% of a core");
    print("key to screen, median", percentile(latencies, FIRST_PERCENTILE), "ms");
    print("key to screen, 95th percentile", percentile(latencies, SECOND_PERCENTILE), "ms");
    print("one present of a bare SDL program", one_present, "ms");
    print("level build-up", buildup, "ms");
    print("its presents x one present", level_presents(game_dir) * one_present, "ms");
    print("start to menu on screen", game_start, "ms");
    print("bare SDL program, start to picture", bare_start, "ms");
    print("resident memory after the menu", menu_rss, "MiB");
    print("resident memory after a level", level_rss, "MiB");
    print("resident memory after 10,000 steps", long_play_rss, "MiB");
    XCloseDisplay(display);
    return 0;
}
