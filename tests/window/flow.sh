#!/usr/bin/env bash
# The game's screen flow played in a real window: one scenario per run, named by its argument.
# Usage: flow.sh GAME_DIR PROBE_TOOL WORK_DIR SCENARIO
set -euo pipefail
GAME_DIR=$(cd "$1" && pwd) PROBE=$2 WORK=$3 SCENARIO=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"
source "$here/screens.sh"
source "$here/player.sh"

# The instructions drop a left click (on Start, even) and a close request; a right click and Esc
# end them. Play drops a close request; Esc leaves it and the next Start begins at level 1 again.
# The close request at the menu ends the game.
menus_and_play() {
    menu_appears
    open_instructions
    click_button "$START_Y"
    close_request
    leave_instructions_by_right_click
    open_instructions
    leave_instructions_by_esc
    start_play
    close_request
    step Up
    reset_board
    solve_level
    level_follows
    step Down
    leave_play_by_esc
    start_play
    leave_play_by_esc
    expect_exit_after close_request
}

# All ten levels won: the final picture, then the end of the game.
final_picture() {
    menu_appears
    start_play
    solve_all_levels
    expect_exit_after
}

# The Exit button, after a game left with Esc.
exit_button() {
    menu_appears
    start_play
    leave_play_by_esc
    expect_exit_after click_button "$EXIT_Y"
}

start_display
copy_game
print_levels >"$WORK/game/fisiere/nivel.in"
prepare_pictures
start_game
if [[ $SCENARIO != final_picture ]]; then
    FORBIDDEN_SCREEN=$(picture final) FORBIDDEN_NAME="final picture"
fi
case $SCENARIO in
    menus_and_play | final_picture | exit_button) "$SCENARIO" ;;
    *) fail "unknown scenario '$SCENARIO'" ;;
esac
[[ ! -s $WORK/stderr ]] || fail "the game wrote to stderr: $(cat "$WORK/stderr")"
echo "PASS: $SCENARIO"
