// Fuzz target: a level file followed by a stream of key presses, loaded and played by the game.
//
// Input: byte 0 chooses the level number the game starts at (1 + byte % 10, so that the tenth win
// and its shutdown are reached by short inputs); the bytes up to the first 0xFF are the level
// file; every byte after it is one event. Its low four bits pick the event, bits 4-6 the Shift,
// Ctrl and Caps Lock modifiers of a key, and bit 7 set queues the event without a step, so that
// several events fall into one drain. In the menu, a left click is the click on Start and every
// other event is dropped, as the menu does. The rules of play (rules.h) are checked after every
// loading and every pass.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "flow.h"
#include "menu/menu.h"
#include "play/board.h"
#include "play/level.h"
#include "rules.h"
#include "scratch.h"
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

// Puts the board and the counters back as they are at program start. The man's facing pictures
// stay loaded, as they do from one game to the next.
void clear_play_state() {
    for (auto* grid : {lvl, clvl, cutii, centre, ccutii}) {
        for (int r = 0; r < GRID_SIZE; r++) {
            for (int c = 0; c < GRID_SIZE; c++) {
                grid[r][c] = 0;
            }
        }
    }
    xom = yom = cxom = cyom = nrcutii = gata = reset = dirx = diry = nivel = element = 0;
    termjoc = false;
}

const Action& action_of(std::uint8_t byte) {
    return ACTIONS[byte & EVENT_MASK];
}

bool is_start_click(std::uint8_t byte) {
    return action_of(byte).type == SDL_MOUSEBUTTONDOWN && action_of(byte).button == SDL_BUTTON_LEFT;
}

void push_action(std::uint8_t byte) {
    const Action& action = action_of(byte);
    if (action.type == 0) {
        return;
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
    SDL_PushEvent(&e);
}

// The Start click, and the rules of the level it loads.
void start_checked_game(short first_level) {
    start_game(first_level);
    if (in_level()) {
        check_loaded_board();
    }
}

// One pass of play with its rules checked, and those of the next level when the pass loaded it.
void step_checked_flow() {
    const PassStart start = start_of_pass();
    if (step_flow()) {
        check_pass(start);
        check_board();
    } else if (in_level()) {
        check_loaded_board();
    }
}

// One event byte after another: in the menu only the Start click counts; in a level each byte is
// queued and, unless it asks to wait for more, a step of the flow follows.
void play_events(const std::uint8_t* begin, const std::uint8_t* end) {
    for (const std::uint8_t* byte = begin; byte != end; byte++) {
        if (!in_level()) {
            if (is_start_click(*byte)) {
                start_checked_game(1);
            }
            continue;
        }
        push_action(*byte);
        if ((*byte & QUEUE_ONLY) == 0) {
            step_checked_flow();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static_cast<void>(argc);
    static_cast<void>(argv);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    make_game_dir();
    enter_game_dir();
    start_up();
    leave_game_dir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t* end = data + size;
    const std::uint8_t* level_end = std::find(data + 1, end, SEPARATOR);
    enter_game_dir();
    write_file(LEVEL_FILE, data + 1, static_cast<std::size_t>(level_end - (data + 1)));
    clear_play_state();
    escape = 1;
    start_checked_game(static_cast<short>(1 + data[0] % NUMAR_NIVELURI));
    play_events(level_end == end ? end : level_end + 1, end);
    fin.close();
    leave_game_dir();
    return 0;
}
