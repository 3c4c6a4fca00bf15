# The window harness: a private X display, the game in a scratch copy of its directory, the
# player's input through xdotool, and screenshots polled until they match the expected screen.
# Sourced by the scenario scripts, which set GAME_DIR, PROBE (the probe tool) and WORK.

readonly SCREEN_TIMEOUT_S=30  # the longest wait for one screen, on a loaded machine
readonly DISPLAY_TIMEOUT_S=30 # the longest wait for the X server and for the game's window
readonly EXIT_PAUSE_MIN_MS=800 # the game closes its window and ends about 1000 ms later
readonly EXIT_PAUSE_MAX_MS=2000
readonly POLL_S=0.05       # between two looks at the window, the X server or the level file
readonly QUICK_POLL_S=0.01 # while the probe tool gets ready
readonly CAPTION="Pellimar"
readonly WINDOW_SIZE="1024x768"

XVFB_PID=""
GAME_PID=""
WID=""
SHOT_COUNT=0

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

now_ms() {
    local us=${EPOCHREALTIME/./}
    echo $((us / 1000))
}

# Ends what this script started: the game if it still runs, then the X server. The game is
# killed outright: SDL turns a termination signal into a close request, which play ignores.
stop_all() {
    if [[ -n $GAME_PID ]] && kill -0 "$GAME_PID" 2>/dev/null; then
        kill -KILL "$GAME_PID" 2>/dev/null || true
        wait "$GAME_PID" 2>/dev/null || true
    fi
    if [[ -n $XVFB_PID ]]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
}

# Starts Xvfb on a display number it finds free itself; it writes the number once it takes clients.
# It must not reset when its last client leaves: SDL closes its first connection before it opens
# the next.
start_display() {
    rm -rf "$WORK"
    mkdir -p "$WORK/shots" "$WORK/expected"
    trap stop_all EXIT
    Xvfb -displayfd 3 -screen 0 "${WINDOW_SIZE}x24" -nolisten tcp -noreset 3>"$WORK/display" \
        2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    local deadline=$(($(now_ms) + DISPLAY_TIMEOUT_S * 1000))
    until [[ -s $WORK/display ]]; do
        kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start, see $WORK/xvfb.log"
        (($(now_ms) < deadline)) || fail "Xvfb gave no display within ${DISPLAY_TIMEOUT_S} s"
        sleep "$POLL_S"
    done
    DISPLAY=":$(cat "$WORK/display")"
    export DISPLAY
}

game_ended() {
    local status=0
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    fail "the game ended $1, with status $status; stderr: $(cat "$WORK/stderr")"
}

# Copies the game directory to the scratch folder where the case may then damage it.
copy_game() {
    cp -r "$GAME_DIR" "$WORK/game"
}

# Runs the game in its scratch directory, or the command given from the folder given, and waits
# for its window, which must be the size of the board and carry the game's caption. A command
# must end by running the game in its own process (exec). No sound card is assumed: SDL's audio
# goes to its dummy.
start_game() {
    local folder=${1:-$WORK/game} command=${2:-./pellimar}
    (cd "$folder" && SDL_AUDIODRIVER=dummy exec "$command" >"$WORK/stdout" 2>"$WORK/stderr") &
    GAME_PID=$!
    local deadline=$(($(now_ms) + DISPLAY_TIMEOUT_S * 1000))
    until WID=$(xdotool search --name "^${CAPTION}\$" 2>/dev/null | head -n 1) && [[ -n $WID ]]; do
        kill -0 "$GAME_PID" 2>/dev/null || game_ended "before its window appeared"
        (($(now_ms) < deadline)) || fail "no window captioned '$CAPTION' within ${DISPLAY_TIMEOUT_S} s"
        sleep "$POLL_S"
    done
    expect_sdl_library
    local name size
    name=$(xdotool getwindowname "$WID")
    [[ $name == "$CAPTION" ]] || fail "window caption is '$name', expected '$CAPTION'"
    size=$(xwininfo -id "$WID" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')
    [[ $size == "$WINDOW_SIZE" ]] || fail "window is $size, expected $WINDOW_SIZE"
    # Without a window manager the keyboard follows the pointer: keep it over the window.
    xdotool mousemove --window "$WID" 0 0
}

# With a library path set, the game must have loaded its SDL 1.2 library from that path.
expect_sdl_library() {
    [[ -n ${LD_LIBRARY_PATH:-} ]] || return 0
    local loaded
    loaded=$(awk '$6 ~ /libSDL-1\.2\.so/ {print $6; exit}' "/proc/$GAME_PID/maps")
    [[ -n $loaded && :$LD_LIBRARY_PATH: == *:"$(dirname "$loaded")":* ]] ||
        fail "the game loaded SDL 1.2 from '$loaded', not from $LD_LIBRARY_PATH"
}

# The number of pixels that differ between two pictures of the same size.
pixels_differing() {
    local count
    count=$(compare -metric AE "$1" "$2" null: 2>&1) && true
    [[ $count =~ ^[0-9]+$ ]] || fail "compare $1 $2 failed: $count"
    echo "$count"
}

shoot() {
    import -window "$WID" "miff:$1" 2>/dev/null || fail "no screenshot of window $WID"
}

# Hook for the scenarios: a screen that must never be seen, checked on every mismatch.
FORBIDDEN_SCREEN=""
FORBIDDEN_NAME=""

# Sets DIFFERING to the number of pixels in which the window now differs from the reference, or
# from the screen that the adjusting function (if one is named) makes from a shot and the
# reference; MATCHED is the screen compared with.
DIFFERING=0
MATCHED=""
compare_window() {
    local reference=$1 adjust=$2 shot=$3
    MATCHED=$reference
    if [[ -z $adjust ]]; then
        DIFFERING=$(pixels_differing "x:$WID" "$reference")
        return
    fi
    shoot "$shot"
    MATCHED=$("$adjust" "$shot" "$reference")
    DIFFERING=$(pixels_differing "$shot" "$MATCHED")
}

# Polls the window until it matches the expected screen exactly; the optional third argument names
# a function that makes the expected screen for each shot from the reference. The forbidden
# screen, a game that ended and a timeout all fail with the name of the screen expected and the
# path of the last screenshot.
expect_screen() {
    local name=$1 reference=$2 adjust=${3:-}
    local began deadline shot tries=0
    began=$(now_ms)
    deadline=$((began + SCREEN_TIMEOUT_S * 1000))
    SHOT_COUNT=$((SHOT_COUNT + 1))
    shot="$WORK/shots/$(printf %03d "$SHOT_COUNT")-$name.miff"
    while true; do
        kill -0 "$GAME_PID" 2>/dev/null || game_ended "while the $name screen was expected"
        tries=$((tries + 1))
        compare_window "$reference" "$adjust" "$shot"
        if ((DIFFERING == 0)); then
            echo "$name: matched at try $tries, $(($(now_ms) - began)) ms"
            return 0
        fi
        if [[ -n $FORBIDDEN_SCREEN ]] && (($(pixels_differing "x:$WID" "$FORBIDDEN_SCREEN") == 0)); then
            shoot "$shot"
            fail "the $FORBIDDEN_NAME was shown where the $name screen was expected; shot: $shot"
        fi
        if (($(now_ms) >= deadline)); then
            shoot "$shot"
            fail "expected the $name screen ($reference); $DIFFERING pixels differed, last screenshot: $shot"
        fi
        sleep "$POLL_S"
    done
}

# Waits for the game to enter a pause (it sleeps nowhere else) and holds it there, stopped, so
# that the screen it paused on can be checked however slowly the screenshots come.
hold_in_pause() {
    "$PROBE" hold-pause "$GAME_PID" $((SCREEN_TIMEOUT_S * 1000)) ||
        fail "the game did not pause within ${SCREEN_TIMEOUT_S} s"
}

release_pause() {
    kill -CONT "$GAME_PID"
}

click_at() {
    local x=$1 y=$2 button=$3
    xdotool mousemove --window "$WID" "$x" "$y" click "$button"
}

press() {
    xdotool key "$1"
}

close_request() {
    "$PROBE" close "$WID" || fail "the close request to window $WID could not be sent"
}

# Does what the arguments say (nothing if none), then expects the window to be destroyed and the
# process to end with status 0 between 0.8 s and 2 s after that. The probe tool times both.
expect_exit_after() {
    "$PROBE" watch-end "$WID" "$GAME_PID" $((SCREEN_TIMEOUT_S * 1000)) >"$WORK/watch" &
    local watcher=$! deadline=$(($(now_ms) + DISPLAY_TIMEOUT_S * 1000))
    until grep -q '^watching$' "$WORK/watch"; do
        kill -0 "$watcher" 2>/dev/null || fail "the game's window is gone before the exit was asked"
        (($(now_ms) < deadline)) || fail "the window watcher did not start"
        sleep "$QUICK_POLL_S"
    done
    "$@"
    wait "$watcher" || fail "the game did not close its window and end within ${SCREEN_TIMEOUT_S} s"
    local destroyed ended status=0
    destroyed=$(awk '/^destroyed/ {print $2}' "$WORK/watch")
    ended=$(awk '/^ended/ {print $2}' "$WORK/watch")
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    ((status == 0)) || fail "the game ended with status $status, expected 0; stderr in $WORK/stderr"
    local pause=$((ended - destroyed))
    ((pause >= EXIT_PAUSE_MIN_MS && pause <= EXIT_PAUSE_MAX_MS)) ||
        fail "the game ended $pause ms after its window closed, expected ${EXIT_PAUSE_MIN_MS}-${EXIT_PAUSE_MAX_MS} ms"
    echo "exit status 0, $pause ms after the window closed"
}
# The game writes one line to stderr for each level it could not read; it must have written
# exactly the given number of lines by the time the deadline passes.
expect_stderr_lines() {
    local want=$1 deadline=$(($(now_ms) + SCREEN_TIMEOUT_S * 1000))
    until (($(wc -l <"$WORK/stderr") >= want)); do
        (($(now_ms) < deadline)) || fail "expected $want lines on stderr, got: $(cat "$WORK/stderr")"
        sleep "$POLL_S"
    done
    (($(wc -l <"$WORK/stderr") == want)) || fail "expected $want lines on stderr, got: $(cat "$WORK/stderr")"
}

# Each line written for an unreadable level names the level file and that level's number only.
expect_level_failures() {
    local level=$1 line numbers
    while IFS= read -r line; do
        [[ $line == *fisiere/nivel.in* ]] || fail "stderr line '$line' does not name fisiere/nivel.in"
        numbers=$(grep -o '[0-9]\+' <<<"$line" | tr '\n' ' ')
        [[ $numbers == "$level " ]] || fail "stderr line '$line' does not name level $level alone"
    done <"$WORK/stderr"
}
