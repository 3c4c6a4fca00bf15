// Fuzz target: a level file followed by a stream of key presses, played by the whole game.
//
// Input: byte 0 chooses the level the fuzzed one is played as: with its two low bits set, level
// 1 + (byte >> 2) % 10, which the game reaches by first winning that many levels less one,
// without boxes, so that the tenth win and its shutdown are reached by short inputs; with any
// other value, level 1 (most inputs, since the game's reading of the levels before is most of the
// time an input takes); the bytes up to the first 0xFF are the fuzzed level file, after those
// levels; every byte after it is one event. Its low four bits pick the event, bits 4-6 the
// Shift, Ctrl and Caps Lock modifiers of a key, and bit 7 set queues the next byte's event with
// it, so that several events fall into one drain. The game runs as its main runs it; every time
// it waits for input, the next events are queued. In the menu, a left click is the click on
// Start and every other event is skipped. When the input is used up, Esc leaves play and the
// close request ends the game at the menu, as it does once the second game has ended. The rules
// of play (rules.h) are checked at every wait of play, and every won level's pause must follow a
// real win.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "flow/flow.h"
#include "game_state.h"
#include "menu/menu.h"
#include "play/board.h"
#include "play/level.h"
#include "play/loop.h"
#include "report.h"
#include "rules.h"
#include "scratch.h"
#include "sdl_stand_ins.h"
#include "shell/shell.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint8_t SEPARATOR = 0xFF;
constexpr std::uint8_t EVENT_MASK = 0x0F;
constexpr int MOD_SHIFT = 4;
constexpr std::uint8_t MOD_MASK = 0x07;
constexpr std::uint8_t QUEUE_ONLY = 0x80;
// Every click lands in the middle of the Start button.
constexpr Uint16 CLICK_X = BUTON_X + BUTON_W / 2;
constexpr Uint16 CLICK_Y = BUTON_START_Y + BUTON_H / 2;

// The event byte of the click on Start.
constexpr std::uint8_t START_CLICK = 12;
// The games one run may play. A game started anew reads its levels again from the first, and
// inputs that went back to the menu again and again (six games an input on average) spent most
// of their time in that; every way of ending a game and starting the next is there within two.
constexpr int GAMES_A_RUN = 2;

// What one event byte stands for; type 0 queues nothing and only steps.
struct Action {
    Uint8 type;
    SDLKey key;
    Uint8 button;
};

const Action ACTIONS[EVENT_MASK + 1] = {
    {SDL_KEYDOWN, SDLK_UP, 0},
    {SDL_KEYDOWN, SDLK_DOWN, 0},
    {SDL_KEYDOWN, SDLK_LEFT, 0},
    {SDL_KEYDOWN, SDLK_RIGHT, 0},
    {SDL_KEYDOWN, SDLK_r, 0},
    {SDL_KEYDOWN, SDLK_ESCAPE, 0},
    {SDL_KEYDOWN, SDLK_a, 0},
    {SDL_KEYDOWN, SDLK_SPACE, 0},
    {SDL_KEYDOWN, SDLK_RETURN, 0},
    {SDL_KEYUP, SDLK_UP, 0},
    {SDL_KEYUP, SDLK_RIGHT, 0},
    {SDL_KEYUP, SDLK_ESCAPE, 0},
    {SDL_MOUSEBUTTONDOWN, SDLK_UNKNOWN, SDL_BUTTON_LEFT},
    {SDL_MOUSEBUTTONDOWN, SDLK_UNKNOWN, SDL_BUTTON_RIGHT},
    {SDL_QUIT, SDLK_UNKNOWN, 0},
    {0, SDLK_UNKNOWN, 0},
};

const SDLMod MODIFIERS[MOD_MASK + 1] = {
    KMOD_NONE,
    KMOD_LSHIFT,
    KMOD_LCTRL,
    static_cast<SDLMod>(KMOD_LSHIFT | KMOD_LCTRL),
    KMOD_CAPS,
    static_cast<SDLMod>(KMOD_CAPS | KMOD_LSHIFT),
    static_cast<SDLMod>(KMOD_CAPS | KMOD_LCTRL),
    static_cast<SDLMod>(KMOD_CAPS | KMOD_LSHIFT | KMOD_LCTRL),
};

// The directory libFuzzer was started in, where its own relative paths lead.
int fuzzer_dir = -1;

// A game directory of its own: the built pictures and font linked in, the level file written
// for every input.
void make_game_dir() {
    fs::create_directory_symlink(std::string(GAME_DIR) + "/images", scratch_dir() + "/images");
    fs::create_directory_symlink(std::string(GAME_DIR) + "/fonts", scratch_dir() + "/fonts");
    fs::create_directory(scratch_dir() + "/fisiere");
    fuzzer_dir = open(".", O_RDONLY | O_DIRECTORY);
    if (fuzzer_dir == -1) {
        std::abort();
    }
}

// The game runs in its own directory; between inputs libFuzzer finds its corpus and writes its
// findings where it was started.
void enter_game_dir() {
    fs::current_path(scratch_dir());
}

void leave_game_dir() {
    if (fchdir(fuzzer_dir) != 0) {
        std::abort();
    }
}

const Action& action_of(std::uint8_t byte) {
    return ACTIONS[byte & EVENT_MASK];
}

bool is_start_click(std::uint8_t byte) {
    return action_of(byte).type == SDL_MOUSEBUTTONDOWN && action_of(byte).button == SDL_BUTTON_LEFT;
}

// Queues the byte's event; false when there is none, or when SDL's queue is full and drops it, as
// it drops a player's.
bool push_action(std::uint8_t byte) {
    const Action& action = action_of(byte);
    if (action.type == 0) {
        return false;
    }
    SDL_Event e{};
    e.type = action.type;
    if (action.type == SDL_KEYDOWN || action.type == SDL_KEYUP) {
        e.key.type = action.type;
        e.key.state = action.type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = action.key;
        e.key.keysym.mod = MODIFIERS[(byte >> MOD_SHIFT) & MOD_MASK];
    } else if (action.type == SDL_MOUSEBUTTONDOWN) {
        e.button.type = action.type;
        e.button.button = action.button;
        e.button.state = SDL_PRESSED;
        e.button.x = CLICK_X;
        e.button.y = CLICK_Y;
    }
    return SDL_PushEvent(&e) == 0;
}

// A level without boxes, won at its first pass; written once.
const std::string& boxless_level() {
    static const std::string level = [] {
        std::string codes;
        for (int cell = 0; cell < BOARD_ROWS * BOARD_COLS; cell++) {
            codes += cell == BOARD_COLS + 1 ? "4 " : "0 ";
        }
        return codes + "\n";
    }();
    return level;
}

constexpr std::uint8_t LATER_LEVEL = 0x03;  // the bits of byte 0 that play a later level
constexpr int LEVEL_SHIFT = 2;              // and where its number starts

// How many levels without boxes come before the fuzzed one.
int levels_before(std::uint8_t choice) {
    if ((choice & LATER_LEVEL) != LATER_LEVEL) {
        return 0;
    }
    return (choice >> LEVEL_SHIFT) % NUMAR_NIVELURI;
}

// The events still to come, and what the checks at the next wait need to know.
struct Player {
    const std::uint8_t* next = nullptr;
    const std::uint8_t* end = nullptr;
    // The board at the last wait of play, with the step and the reset its events asked for.
    PassStart last{};
    // A level was loaded since the last wait (a Start, or a won level).
    bool fresh_level = true;
    // The games started: the first at the first wait, whatever the events are.
    int games = 0;
};

Player player;

void skip_to_start_click() {
    while (player.next != player.end && !is_start_click(*player.next)) {
        player.next++;
    }
}

// Notes the step an arrow asks for (the last arrow of a drain decides) and a reset asked for.
void note_request(std::uint8_t byte, PassStart& asked) {
    const Action& action = action_of(byte);
    if (action.type != SDL_KEYDOWN) {
        return;
    }
    const struct {
        SDLKey key;
        short row, col;
    } arrows[] = {{SDLK_UP, -1, 0}, {SDLK_DOWN, 1, 0}, {SDLK_LEFT, 0, -1}, {SDLK_RIGHT, 0, 1}};
    for (const auto& arrow : arrows) {
        if (action.key == arrow.key) {
            asked.step_row = arrow.row;
            asked.step_col = arrow.col;
        }
    }
    asked.reset_pending = asked.reset_pending || action.key == SDLK_r;
}

// Queues the events of one drain: bytes up to one without the queue-only bit. Only the events
// that reach the queue ask for anything.
void queue_drain(PassStart& asked) {
    while (player.next != player.end) {
        const std::uint8_t byte = *player.next++;
        if (push_action(byte)) {
            note_request(byte, asked);
        }
        if ((byte & QUEUE_ONLY) == 0) {
            return;
        }
    }
}

void push_ending(SDLKey key, Uint8 type) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

// Play waits: the rules since the last wait, then the next drain's events.
void wait_in_play() {
    if (player.fresh_level) {
        check_loaded_board();
    } else {
        check_pass(player.last);
        check_board();
    }
    player.fresh_level = false;
    player.last = start_of_pass();
    if (player.next == player.end) {
        push_ending(SDLK_ESCAPE, SDL_KEYDOWN);
        return;
    }
    queue_drain(player.last);
}

// The menu waits: the next Start click, or the close request once the input is used up or the
// last game a run may play has ended.
void wait_in_menu() {
    player.fresh_level = true;
    if (player.games == 0) {
        player.games += push_action(START_CLICK) ? 1 : 0;
        return;
    }
    skip_to_start_click();
    if (player.next == player.end || player.games == GAMES_A_RUN) {
        push_ending(SDLK_UNKNOWN, SDL_QUIT);
        return;
    }
    player.games += push_action(*player.next++) ? 1 : 0;
}

void at_game_wait() {
    if (started) {
        wait_in_play();
    } else {
        wait_in_menu();
    }
}

// A won level's pause: every box stands on a target, and the next level is a new one.
void at_game_pause(Uint32 ms) {
    if (ms == PAUZA_NIVEL_MS) {
        check_win();
        player.fresh_level = true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static_cast<void>(argc);
    static_cast<void>(argv);
    keep_report_stream();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    make_game_dir();
    on_input_wait = [](int) { at_game_wait(); };
    on_pause = at_game_pause;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t* end = data + size;
    const std::uint8_t* level_end = std::find(data + 1, end, SEPARATOR);
    std::string levels;
    for (int won = 0; won < levels_before(data[0]); won++) {
        levels += boxless_level();
    }
    levels.append(data + 1, level_end);
    enter_game_dir();
    write_file(LEVEL_FILE, reinterpret_cast<const std::uint8_t*>(levels.data()), levels.size());
    reset_game_state();
    SDL_Event left_over;
    while (SDL_PollEvent(&left_over) != 0) {
    }
    player = Player{};
    player.next = level_end == end ? end : level_end + 1;
    player.end = end;
    if (ruleaza_jocul() != 0) {
        std::abort();
    }
    leave_game_dir();
    return 0;
}
