#!/usr/bin/env bash
# The game with missing or broken data, played in a real window: one case per run, named by its
# argument; `data.sh --list` prints the names of all cases.
# Usage: data.sh GAME_DIR PROBE_TOOL WORK_DIR CASE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"
source "$here/screens.sh"
source "$here/player.sh"

readonly TOKEN_LINE=36      # level 2, row 11: its first code, a floor cell, becomes a word
readonly SHORT_FILE_LINES=51 # two whole levels and three rows of the third
readonly TRUNCATED_BYTES=4096 # the header and the first rows of a 1024x768 picture

list_cases() {
    local name
    for name in "${PICTURES[@]}"; do
        echo "missing-$name"
    done
    printf '%s\n' missing-all-pictures text-as-picture truncated-picture missing-font \
        levels-missing levels-empty levels-short levels-token
}

# Every picture but the final one is drawn once at least: the menu, the instructions, a level,
# the four facing pictures, the reset's background.
visit_with_pictures() {
    local prompt=$1
    menu_appears
    open_instructions "$prompt"
    leave_instructions_by_right_click
    start_play
    step Up
    step Down
    step Left
    step Right
    reset_board
    leave_play_by_esc
    expect_exit_after click_button "$EXIT_Y"
}

# The final picture is drawn only after the tenth level: without it the last board stays.
visit_winning_all_levels() {
    menu_appears
    start_play
    solve_all_levels
    expect_exit_after
}

# No level can be read: Start writes one line and the menu takes clicks again; so does the next.
visit_without_levels() {
    menu_appears
    click_button "$START_Y"
    expect_stderr_lines 1
    menu_appears
    open_instructions
    leave_instructions_by_right_click
    click_button "$START_Y"
    expect_stderr_lines 2
    expect_level_failures 1
    expect_exit_after click_button "$EXIT_Y"
}

# The levels before the broken one are played; then the menu returns with one line written, and
# the next Start reads the file again from its first level.
visit_with_broken_level() {
    local broken_level=$1
    menu_appears
    start_play
    while ((LEVEL < broken_level - 1)); do
        solve_level
        level_follows
    done
    solve_level
    menu_appears
    expect_stderr_lines 1
    expect_level_failures "$broken_level"
    start_play
    leave_play_by_esc
    expect_exit_after click_button "$EXIT_Y"
}

# Breaks the scratch copy of the game's data as the case says, and chooses the visit: BROKEN are
# the pictures the game cannot load, VISIT the visit and its arguments.
BROKEN=()
VISIT=()
damage_data() {
    local pictures="$WORK/game/images" levels="$WORK/game/fisiere/nivel.in"
    print_levels >"$levels"
    VISIT=(visit_with_pictures with-prompt)
    case $1 in
        missing-all-pictures)
            rm "$pictures"/*.bmp
            BROKEN=("${PICTURES[@]}")
            ;;
        missing-font)
            rm "$WORK/game/fonts/arial.ttf"
            VISIT=(visit_with_pictures without-prompt)
            ;;
        missing-final)
            BROKEN=(final)
            rm "$pictures/final.bmp"
            VISIT=(visit_winning_all_levels)
            ;;
        missing-*)
            BROKEN=("${1#missing-}")
            [[ -e $pictures/${BROKEN[0]}.bmp ]] || fail "unknown case '$1'"
            rm "$pictures/${BROKEN[0]}.bmp"
            ;;
        text-as-picture)
            BROKEN=(wall)
            echo "a wall made of words" >"$pictures/wall.bmp"
            ;;
        truncated-picture)
            BROKEN=(menu_background)
            head -c "$TRUNCATED_BYTES" "$GAME_DIR/images/menu_background.bmp" \
                >"$pictures/menu_background.bmp"
            ;;
        levels-missing) rm "$levels" && VISIT=(visit_without_levels) ;;
        levels-empty) : >"$levels" && VISIT=(visit_without_levels) ;;
        levels-short)
            head -n "$SHORT_FILE_LINES" "$levels" >"$levels.short"
            mv "$levels.short" "$levels"
            VISIT=(visit_with_broken_level 3)
            ;;
        levels-token)
            sed -i "${TOKEN_LINE}s/^0/x/" "$levels"
            VISIT=(visit_with_broken_level 2)
            ;;
        *) fail "unknown case '$1'" ;;
    esac
}

if [[ $1 == --list ]]; then
    list_cases
    exit 0
fi
GAME_DIR=$(cd "$1" && pwd) PROBE=$2 WORK=$3 CASE=$4
start_display
copy_game
damage_data "$CASE"
prepare_pictures "${BROKEN[@]}"
if has_picture final; then
    FORBIDDEN_SCREEN=$(picture final) FORBIDDEN_NAME="final picture"
fi
start_game
"${VISIT[@]}"
if [[ $CASE != levels-* ]]; then
    [[ ! -s $WORK/stderr ]] || fail "the game wrote to stderr: $(cat "$WORK/stderr")"
fi
echo "PASS: $CASE"
