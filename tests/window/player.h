// What the player does in the real game window, each action followed by the screen the game must
// then show: the oracle's frame, composed before the action so that the wait starts at once.
#pragma once

#include <X11/keysym.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "menu/menu.h"
#include "window/composer.h"
#include "xdriver/xdriver.h"

// A place to click at.
struct Spot {
    int x;
    int y;
};
// The middle of the menu button whose top edge is at row top.
Spot button_middle(int top);
// One pixel inside the top-left and the bottom-right corners of that button.
Spot inner_corner_top_left(int top);
Spot inner_corner_bottom_right(int top);
// The middle of each of the four borders of every menu button, which lie outside the button.
std::vector<Spot> button_borders();

// What is done to the game's window from outside: another window opened over it and closed, or
// the game minimized and brought back.
enum class Disturbance { cover, minimize };

// The library path that the game is to load SDL from (PELLIMAR_GAME_LD_LIBRARY_PATH), or "" for
// the one it was built with. The tests and their oracle keep the library they were built with.
std::string game_library_path();

// Runs the work of a tool on the driver: a failure is said on stderr after the tool's name and
// gives the exit status 1; otherwise 0.
int run_reporting(const char* tool, const std::function<void()>& work);

// One run of the game in its own X server, each action checked against the oracle's composer,
// which reads the pictures and the font from the game folder given; the pictures the case broke
// and a missing font are left out. Screenshots of failures go to the work folder.
class Player {
  public:
    Player(const std::filesystem::path& work, const std::filesystem::path& pictures,
           const std::set<Poza>& broken = {}, bool with_font = true);
    ~Player();

    // The game is to run under a real window manager, on a screen larger than its window (call
    // before launch).
    void manage_windows() { managed_ = true; }
    // Writes the levels to the level file given; they are the levels that the player plays.
    void write_levels(const std::filesystem::path& level_file, const std::vector<Board>& levels);
    // The levels that the player plays, from a level file written by someone else.
    void expect_levels(const std::vector<Board>& levels) { composer_.play_levels(levels); }
    // Starts the game (its binary or launcher, from the folder given) and checks its window:
    // caption, size, and the SDL library it loaded.
    void launch(const std::filesystem::path& binary, const std::filesystem::path& folder);
    // When the game's process was started, on the driver's clock.
    double launched_at() const { return launched_ms_; }
    // The class part of the window's WM_CLASS.
    std::string window_class();

    xdriver::Server& server() { return *server_; }
    xdriver::Process& process() { return *process_; }
    const Pictures& pictures() const { return composer_.pictures(); }
    const Board& board() const { return composer_.board(); }
    int level() const { return composer_.level(); }

    // The screen must become the expected one, and must never show the final picture before it
    // is due.
    void expect_screen(const std::string& name);
    // The screen, once quiet, must be the expected one now.
    void expect_screen_now(const std::string& name);
    // What the window shows now.
    xdriver::Image capture() { return server_->capture(window_); }
    // Frames that the next expectation compares with.
    Frame& screen() { return composer_.screen(); }

    // The window is disturbed: it must then show the screen it showed before.
    void survive(Disturbance what);
    // The step that wins the level, with the window disturbed in the pause after it while the
    // game goes on pausing: true when the board came back on screen before the pause ended; false
    // when the disturbance outlasted the pause (a loaded machine's window manager may take longer)
    // and the next level came instead, which is then the level played.
    bool winning_step_disturbed(const Arrow& arrow, Board after, Disturbance what);
    // An arrow tapped in the pause after a won level: the first pass of the next level takes it
    // from the queue and makes the step.
    void step_into_next_level(const Arrow& arrow, Board after);
    // The same step with the arrow held down while another window takes the focus and gives it
    // back: the screen, once quiet after the release, must show the one step.
    void hold_step_across_focus(const Arrow& arrow, Board after);

    void click(Spot spot, unsigned button = xdriver::LEFT_BUTTON);
    void menu_appears();
    void open_instructions(Spot where = button_middle(BUTON_INSTRUCTIUNI_Y));
    void leave_instructions_by_right_click();
    // Esc is held down until the menu is back: the screen looks at the key's state.
    void leave_instructions_by_esc();
    void start_play(Spot where = button_middle(BUTON_START_Y));
    void leave_play_by_esc();
    // An arrow key that makes the man step to the board given; the step that wins the level stays
    // on screen in the pause after it, in which the game is held while the screen is checked.
    void step(const Arrow& arrow, Board after);
    // The same step with the arrow held down for the given time: the screen, once quiet after the
    // release, must show the one step.
    void hold_step(const Arrow& arrow, Board after, int hold_ms);
    // The same step with the arrow tapped: the time from the key's injection to the first drawing.
    double timed_step(const Arrow& arrow, Board after);
    void request_close() { process_->request_close(window_); }
    void reset_board();
    void solve_level();
    // After a won level the next one is drawn over the board, or the final picture after the last.
    void level_follows();
    void solve_all_levels();
    // Does the action, then expects the window to close and the game to end with status 0 about
    // a second later.
    void expect_exit_after(const std::function<void()>& action);
    void expect_stderr_lines(std::size_t count);
    // Each line names the level file and the given level's number alone.
    void expect_level_failures(int level);
    void expect_no_stderr();

  private:
    void fail(const std::string& what, const xdriver::Image* shot = nullptr);
    void expect_screen_within(const std::string& name, double timeout_ms);
    // Disturbs the window and ends the disturbance; returns what the screen is then called after.
    std::string disturb(Disturbance what, const std::string& name);
    // Waits until a cover hides the screen.
    void await_covered(const std::string& name);
    std::vector<std::string> stderr_lines() const;

    std::filesystem::path work_;
    std::unique_ptr<xdriver::Server> server_;
    std::unique_ptr<xdriver::Process> window_manager_;
    std::unique_ptr<xdriver::Process> process_;
    bool managed_ = false;
    xdriver::WindowId window_ = 0;
    Composer composer_;
    Frame forbidden_;
    int shots_ = 0;
    double launched_ms_ = 0;
};
