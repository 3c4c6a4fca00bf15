// The player's actions in the real window and the screens the oracle expects after each.
#include "window/player.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <thread>

#include "play/level.h"
#include "play/loop.h"
#include "shell/shell.h"
#include "shell/window.h"

namespace {

// Also bounds the wait for the game's window, the window manager, a held pause, the game's end,
// the level file's closing and the stderr lines.
constexpr double SCREEN_TIMEOUT_MS = 30000;  // the longest wait for one screen, on a loaded machine
// Each look waits for damage at most this long, so the window is captured again at least every 250
// ms even when no damage is reported.
constexpr double LOOK_AGAIN_MS = 250;        // the longest wait for damage between two looks
constexpr double QUIET_MS = 300;             // a screen is complete once nothing was drawn so long
// The end after the window closes must show the pause (not an end at once: the window's end may
// be seen this much late) and an end to it (not a pause that goes on), on a loaded machine; its
// length is the in-process tests'.
constexpr double EXIT_PAUSE_MIN = 0.5;
// Both bounds are multiplied by EXIT_PAUSE_MS, so the accepted gap between the window's
// destruction and the process's end runs from half to ten times that pause.
constexpr double EXIT_PAUSE_MAX = 10.0;
// The longest the window manager takes to carry out a request, and a disturbed window to come
// back, on a loaded machine; each wait ends as soon as it has.
constexpr double RESTORE_MS = 30000;
// The screen under a window manager: room for the window and the frame around it.
constexpr int MANAGED_SCREEN_WIDTH = 1280;
// Used only after manage_windows(); otherwise the server's screen is exactly the window's size.
constexpr int MANAGED_SCREEN_HEIGHT = 1024;
// Also the poll interval while waiting for the game to close the level file after Esc.
constexpr std::chrono::milliseconds STDERR_POLL{50};
// How long the focus stays on another window, and the arrow down after it is back: as long as a
// player's glance, longer than a library's filter of focus changes that undo themselves at once.
constexpr std::chrono::milliseconds FOCUS_AWAY{500};
// Relative to the window, like every Spot: click adds the window's origin on the screen.
const Spot RIGHT_CLICK{700, 650};  // anywhere in the window, away from the buttons

// A file that cannot be opened reads as an empty string, which expect_no_stderr accepts and fail
// shows as empty stderr.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// An unset variable and an empty one both give "", which launch takes as "leave LD_LIBRARY_PATH
// alone and skip the library check".
std::string game_library_path() {
    const char* path = std::getenv("PELLIMAR_GAME_LD_LIBRARY_PATH");
    return path != nullptr ? path : "";
}

// Only std::exception and its subclasses are reported; anything else thrown leaves this function.
int run_reporting(const char* tool, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", tool, error.what());
        return 1;
    }
    return 0;
}

// Integer division: with an odd width or height the middle rounds towards the top-left.
Spot button_middle(int top) {
    return {BUTON_X + BUTON_W / 2, top + BUTON_H / 2};
}

Spot inner_corner_top_left(int top) {
    return {BUTON_X + 1, top + 1};
}

// The button's own edges at BUTON_X and BUTON_X + BUTON_W are the border spots of button_borders,
// so the inner corners sit one pixel in from each.
Spot inner_corner_bottom_right(int top) {
    return {BUTON_X + BUTON_W - 1, top + BUTON_H - 1};
}

// Twelve spots, four per button in the order left, right, top, bottom, for the three buttons from
// Start down to Iesi.
std::vector<Spot> button_borders() {
    std::vector<Spot> borders;
    for (const int top : {BUTON_START_Y, BUTON_INSTRUCTIUNI_Y, BUTON_IESI_Y}) {
        const Spot middle = button_middle(top);
        for (const Spot border : {Spot{BUTON_X, middle.y}, Spot{BUTON_X + BUTON_W, middle.y},
                                  Spot{middle.x, top}, Spot{middle.x, top + BUTON_H}}) {
            borders.push_back(border);
        }
    }
    return borders;
}

Player::Player(const std::filesystem::path& work, const std::filesystem::path& pictures,
               const std::set<Poza>& broken, bool with_font)
    : work_(work), composer_(pictures, broken, with_font) {
    // Made up front so fail can write screenshots without creating the folder.
    std::filesystem::create_directories(work_ / "shots");
    // Without a final picture, forbidden_ keeps its default, and expect_screen_within compares
    // with it only when its width is above 0.
    if (composer_.pictures().find(Poza::final) != nullptr) {
        forbidden_ = black_screen();
        draw_final(forbidden_, composer_.pictures());
    }
}

// The game and the window manager were both started on the server, so they are ended before it;
// the explicit resets pin that order.
Player::~Player() {
    process_.reset();
    window_manager_.reset();
    server_.reset();
}

void Player::write_levels(const std::filesystem::path& level_file,
                          const std::vector<Board>& levels) {
    // The composer learns the levels before the file is written, so later expectations are
    // composed from the same boards.
    composer_.play_levels(levels);
    std::ofstream(level_file) << level_file_text(levels);
}

void Player::launch(const std::filesystem::path& binary, const std::filesystem::path& folder) {
    // Under a window manager the screen has room for the frame; otherwise it is exactly the
    // window.
    server_ = managed_ ? std::make_unique<xdriver::Server>(
                             MANAGED_SCREEN_WIDTH, MANAGED_SCREEN_HEIGHT, work_ / "xvfb.log")
                       : std::make_unique<xdriver::Server>(WINDOW_WIDTH, WINDOW_HEIGHT,
                                                           work_ / "xvfb.log");
    // The held-arrow steps expect one step despite auto-repeat, a check that needs repeat to be
    // on.
    if (!server_->key_repeat_on()) {
        fail("the X server's key repeat is off");
    }
    if (managed_) {
        // HOME is the work folder, so openbox reads and writes no real home; its stdout and stderr
        // both go to wm.log.
        window_manager_ = std::make_unique<xdriver::Process>(
            *server_, xdriver::Launch{"openbox",
                                      {"--sm-disable"},
                                      work_.string(),
                                      {"HOME=" + work_.string()},
                                      (work_ / "wm.log").string(),
                                      (work_ / "wm.log").string()});
        // Waited for before the game starts, so the game's window is managed from its first
        // mapping.
        server_->await_window_manager(SCREEN_TIMEOUT_MS);
    }
    // The dummy SDL audio driver lets the game run without a sound device.
    std::vector<std::string> environment = {"SDL_AUDIODRIVER=dummy"};
    const std::string library_path = game_library_path();
    if (!library_path.empty()) {
        environment.push_back("LD_LIBRARY_PATH=" + library_path);
    }
    // Taken just before the process starts, so launched_at is no later than anything the game
    // shows.
    launched_ms_ = xdriver::now_ms();
    process_ =
        std::make_unique<xdriver::Process>(*server_, xdriver::Launch{binary.string(),
                                                                     {},
                                                                     folder.string(),
                                                                     environment,
                                                                     (work_ / "stdout").string(),
                                                                     (work_ / "stderr").string()});
    window_ = process_->find_window(WINDOW_CAPTION, SCREEN_TIMEOUT_MS);
    const auto [width, height] = server_->size(window_);
    // The size is checked even under a window manager, where the frame must not shrink or grow the
    // client window.
    if (width != WINDOW_WIDTH || height != WINDOW_HEIGHT) {
        fail("the window is " + std::to_string(width) + "x" + std::to_string(height));
    }
    const std::string loaded = process_->library_folder("libSDL-1.2.so");
    // The path and the loaded folder are wrapped in colons to match whole entries: with "/a:/b",
    // ":/a:/b:" contains ":/b:", but a load from "/b/c" gives ":/b/c:", which it does not contain.
    if (!library_path.empty() &&
        (":" + library_path + ":").find(":" + loaded + ":") == std::string::npos) {
        fail("the game loaded SDL 1.2 from '" + loaded + "', not from " + library_path);
    }
    const auto [left, top] = server_->origin(window_);
    // Screen coordinates: the window's origin plus half its size.
    server_->move_pointer(left + WINDOW_WIDTH / 2, top + WINDOW_HEIGHT / 2);
}

std::string Player::window_class() {
    return server_->window_class(window_);
}

void Player::fail(const std::string& what, const xdriver::Image* shot) {
    // The game's stderr so far is in every message, whether or not a screenshot is taken.
    std::string message = what + " (stderr: " + read_file(work_ / "stderr") + ")";
    if (shot != nullptr) {
        // shots_ counts the screenshots of this Player from 1: the second failing capture writes
        // shots/2-shot.ppm and shots/2-expected.ppm.
        const std::string base = (work_ / "shots" / std::to_string(++shots_)).string();
        xdriver::write_ppm(*shot, base + "-shot.ppm");
        xdriver::write_ppm(screen(), base + "-expected.ppm");
        message += "; " + std::to_string(xdriver::differing_pixels(*shot, screen())) +
                   " pixels differ, see " + base + "-{shot,expected}.ppm";
    }
    // Every call throws, so code after a fail call runs only when fail was not reached.
    throw std::runtime_error(message);
}

void Player::expect_screen(const std::string& name) {
    expect_screen_within(name, SCREEN_TIMEOUT_MS);
}

void Player::expect_screen_within(const std::string& name, double timeout_ms) {
    const double deadline = xdriver::now_ms() + timeout_ms;
    while (true) {
        // Checked first in each look, so a game that has ended fails at once instead of after the
        // timeout.
        if (!process_->running()) {
            fail("the game ended while the " + name + " screen was expected");
        }
        // Damage is forgotten before the capture, so any drawing after it wakes next_damage below
        // rather than being lost.
        server_->forget_damage();
        const std::optional<Frame> shot = server_->try_capture(window_);
        if (shot && *shot == screen()) {
            return;
        }
        // The final picture fails at once, even before the deadline, since the expected screen
        // cannot follow it.
        if (shot && forbidden_.width > 0 && *shot == forbidden_) {
            fail("the final picture was shown where the " + name + " screen was expected", &*shot);
        }
        if (xdriver::now_ms() > deadline) {
            // A capture that keeps failing is retried until the deadline and only then reported,
            // without a screenshot.
            if (!shot) {
                fail("the window could not be read where the " + name + " screen was expected");
            }
            fail("the " + name + " screen did not appear", &*shot);
        }
        server_->next_damage(std::min(deadline, xdriver::now_ms() + LOOK_AGAIN_MS));
    }
}

void Player::expect_screen_now(const std::string& name) {
    // Waits for the window to go quiet first, because a single capture with no retry follows.
    server_->wait_quiet(QUIET_MS, QUIET_MS);
    const Frame shot = server_->capture(window_);
    if (shot != screen()) {
        fail("the screen is not the " + name + " screen", &shot);
    }
}

void Player::click(Spot spot, unsigned button) {
    const auto [left, top] = server_->origin(window_);
    server_->click(left + spot.x, top + spot.y, button);
}

// A cover must really hide the game: what the window shows under it is not the game's screen. The
// server may show the cover a while after mapping it, so the window is looked at again until it
// does or the deadline passes.
void Player::await_covered(const std::string& name) {
    const double deadline = xdriver::now_ms() + RESTORE_MS;
    while (true) {
        server_->forget_damage();
        const std::optional<Frame> shot = server_->try_capture(window_);
        // Succeeds as soon as one capture differs from the game's expected screen; a failed
        // capture counts as not covered yet.
        if (shot && *shot != screen()) {
            return;
        }
        if (xdriver::now_ms() > deadline) {
            fail("the other window does not cover the " + name + " screen");
        }
        server_->next_damage(std::min(deadline, xdriver::now_ms() + LOOK_AGAIN_MS));
    }
}

std::string Player::disturb(Disturbance what, const std::string& name) {
    if (what == Disturbance::cover) {
        // The cover is closed only after it was seen covering, so the game really had to redraw
        // under it.
        const xdriver::WindowId cover = server_->open_cover(RESTORE_MS);
        await_covered(name);
        server_->close_cover(cover);
        return " uncovered";
    }
    // Minimize and then activate, each waiting up to RESTORE_MS for the window manager.
    server_->minimize(window_, RESTORE_MS);
    server_->activate(window_, RESTORE_MS);
    return " restored";
}

void Player::survive(Disturbance what) {
    const std::string how = disturb(what, "current");
    // RESTORE_MS rather than SCREEN_TIMEOUT_MS, as the redraw waits on the window manager.
    expect_screen_within("current" + how, RESTORE_MS);
}

bool Player::winning_step_disturbed(const Arrow& arrow, Board after, Disturbance what) {
    // The next level's screen is composed below, so a following level must exist.
    if (level() >= NUMAR_NIVELURI) {
        fail("no level follows level " + std::to_string(level()) + " to come after its pause");
    }
    const std::string name = composer_.step(arrow, after) + " that wins it";
    server_->tap(arrow.key);
    // The disturbance begins only once the game is in its pause after the winning step.
    process_->await_pause(SCREEN_TIMEOUT_MS);
    const std::string how = disturb(what, name);
    const Frame next = composer_.next_level_screen();
    // The deadline starts after the disturbance has ended, not at the tap.
    const double deadline = xdriver::now_ms() + SCREEN_TIMEOUT_MS;
    while (true) {
        if (!process_->running()) {
            fail("the game ended while the " + name + how + " screen was expected");
        }
        server_->forget_damage();
        const std::optional<Frame> shot = server_->try_capture(window_);
        // The board is tried first: if the board is expected and the next level is equally
        // possible, a board on screen means the game redrew within the pause.
        if (shot && *shot == screen()) {
            return true;
        }
        if (shot && *shot == next) {
            // The composer moves to the next level, so the caller goes on with the level the game
            // now plays.
            composer_.load_level(level() + 1);
            return false;
        }
        if (xdriver::now_ms() > deadline) {
            fail("neither the " + name + how + " screen nor the next level appeared",
                 shot ? &*shot : nullptr);
        }
        server_->next_damage(std::min(deadline, xdriver::now_ms() + LOOK_AGAIN_MS));
    }
}

void Player::step_into_next_level(const Arrow& arrow, Board after) {
    server_->tap(arrow.key);
    // The composer moves to the next level before composing the step, so the step is drawn on that
    // level's board.
    composer_.load_level(level() + 1);
    expect_screen(composer_.step(arrow, after) + ", the arrow tapped in the pause before it");
}

void Player::hold_step_across_focus(const Arrow& arrow, Board after) {
    const std::string name = composer_.step(arrow, after);
    // The arrow stays down through the whole change of focus; the first screen must already show
    // the one step.
    server_->key_down(arrow.key);
    expect_screen(name);
    const xdriver::WindowId cover = server_->open_cover(RESTORE_MS);
    // The game has surely lost the focus once the cover holds it, and the sleep keeps it away long
    // enough to count.
    server_->await_focus(cover, RESTORE_MS);
    std::this_thread::sleep_for(FOCUS_AWAY);
    server_->close_cover(cover);
    server_->activate(window_, RESTORE_MS);
    expect_screen_within(name + " with the focus back", RESTORE_MS);
    // The arrow is still held for a while after the focus returns, so repeats after the return
    // would show as extra steps.
    std::this_thread::sleep_for(FOCUS_AWAY);
    server_->key_up(arrow.key);
    expect_screen_now(name + " with the arrow held across a change of focus");
}

void Player::menu_appears() {
    expect_screen(composer_.menu());
}

void Player::open_instructions(Spot where) {
    const std::string name = composer_.instructions();
    click(where);
    expect_screen(name);
}

void Player::leave_instructions_by_right_click() {
    const std::string name = composer_.menu();
    click(RIGHT_CLICK, xdriver::RIGHT_BUTTON);
    expect_screen(name);
}

void Player::leave_instructions_by_esc() {
    const std::string name = composer_.menu();
    // The key is released only after the menu appears, as the game reads Esc's held state.
    server_->key_down(XK_Escape);
    expect_screen(name);
    server_->key_up(XK_Escape);
}

void Player::start_play(Spot where) {
    // Level 1 is composed before the click, so the wait for it starts right away.
    const std::string name = composer_.load_level(1);
    click(where);
    expect_screen(name);
}

void Player::leave_play_by_esc() {
    const std::string name = composer_.menu();
    server_->tap(XK_Escape);
    expect_screen(name);
    const double deadline = xdriver::now_ms() + SCREEN_TIMEOUT_MS;
    // After the menu is back, the game must also close the level file, polled every STDERR_POLL
    // until SCREEN_TIMEOUT_MS.
    while (process_->holds_open(LEVEL_FILE)) {
        if (xdriver::now_ms() > deadline) {
            fail("the level file was not closed after Esc");
        }
        std::this_thread::sleep_for(STDERR_POLL);
    }
}

void Player::step(const Arrow& arrow, Board after) {
    const std::string name = composer_.step(arrow, after);
    server_->tap(arrow.key);
    // board() is already the board after the step, since the composer made it; all boxes placed
    // means the step wins.
    if (boxes_placed(board())) {
        // The game is stopped in its pause, so the winning board stays on screen while it is
        // checked, then released.
        process_->hold_in_pause(SCREEN_TIMEOUT_MS);
        expect_screen(name + " that wins it");
        process_->release_pause();
    } else {
        expect_screen(name);
    }
}

void Player::hold_step(const Arrow& arrow, Board after, int hold_ms) {
    const std::string name = composer_.step(arrow, after);
    server_->hold(arrow.key, hold_ms);
    expect_screen_now(name + " with the arrow held");
}

double Player::timed_step(const Arrow& arrow, Board after) {
    const std::string name = composer_.step(arrow, after);
    // Damage is forgotten before the time is taken, so the first damage after it belongs to this
    // tap.
    server_->forget_damage();
    const double injected = xdriver::now_ms();
    server_->tap(arrow.key);
    const double drawn = server_->next_damage(injected + SCREEN_TIMEOUT_MS);
    expect_screen(name);
    // Milliseconds from the key's injection to the first drawing, checked afterwards to be the
    // expected step.
    return drawn - injected;
}

void Player::reset_board() {
    const std::string name = composer_.reset_board();
    server_->tap(XK_r);
    expect_screen(name);
}

void Player::solve_level() {
    // The last push wins the level, which step handles by holding the pause.
    for (const Push& push : composer_.solving_pushes()) {
        step(*push.arrow, push.after);
    }
}

void Player::level_follows() {
    expect_screen(composer_.level_follows());
}

void Player::solve_all_levels() {
    // From the current level through NUMAR_NIVELURI inclusive: starting at 3 of 5 solves levels 3,
    // 4 and 5, each followed by its next level or the final picture.
    for (int played = level(); played <= NUMAR_NIVELURI; played++) {
        solve_level();
        level_follows();
    }
}

void Player::expect_exit_after(const std::function<void()>& action) {
    // The action is handed to watch_end rather than done before it, so the game's end cannot pass
    // unwatched.
    const xdriver::End end = process_->watch_end(window_, SCREEN_TIMEOUT_MS, action);
    if (end.status != 0) {
        fail("the game ended with status " + std::to_string(end.status));
    }
    // The pause is measured from the window's destruction to the process's end.
    const double pause = end.process_ended_ms - end.window_destroyed_ms;
    if (pause < EXIT_PAUSE_MIN * EXIT_PAUSE_MS || pause > EXIT_PAUSE_MAX * EXIT_PAUSE_MS) {
        fail("the game ended " + std::to_string(pause) + " ms after its window closed");
    }
}

// The file is read anew on each call, so lines the game writes later are counted.
std::vector<std::string> Player::stderr_lines() const {
    std::vector<std::string> lines;
    std::ifstream in(work_ / "stderr");
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

void Player::expect_stderr_lines(std::size_t count) {
    const double deadline = xdriver::now_ms() + SCREEN_TIMEOUT_MS;
    // Waits while fewer lines are there; then exactly count is required, so extra lines fail as
    // well.
    while (stderr_lines().size() < count && xdriver::now_ms() < deadline) {
        std::this_thread::sleep_for(STDERR_POLL);
    }
    if (stderr_lines().size() != count) {
        fail("expected " + std::to_string(count) + " lines on stderr");
    }
}

void Player::expect_level_failures(int level) {
    for (const std::string& line : stderr_lines()) {
        if (line.find(LEVEL_FILE) == std::string::npos) {
            fail("the line '" + line + "' does not name the level file");
        }
        std::string numbers;
        // The digit runs of a line are joined, each followed by a space: a line with "3" and "12"
        // gives "3 12 ", which matches no single level.
        for (std::size_t at = line.find_first_of("0123456789"); at != std::string::npos;
             at = line.find_first_of("0123456789", at)) {
            const std::size_t end = line.find_first_not_of("0123456789", at);
            numbers += line.substr(at, end - at) + " ";
            at = end;
        }
        if (numbers != std::to_string(level) + " ") {
            fail("the line '" + line + "' does not name level " + std::to_string(level) + " alone");
        }
    }
}

void Player::expect_no_stderr() {
    // Any byte on stderr fails, even a blank line.
    if (!read_file(work_ / "stderr").empty()) {
        fail("the game wrote to stderr");
    }
}
