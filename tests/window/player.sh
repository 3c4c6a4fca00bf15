# What the player does, each action followed by the screen the game must then show. The expected
# screen is composed before the action, so that polling starts as soon as the action is done.
# Sourced after harness.sh and screens.sh.

readonly LAST_LEVEL=10
readonly RIGHT_CLICK_X=700 # anywhere in the window, away from the buttons
readonly RIGHT_CLICK_Y=650

click_button() {
    click_at "$BUTTON_CENTRE_X" $(($1 + BUTTON_HALF_H)) 1
}

menu_appears() {
    draw_menu
    expect_screen menu "$SCREEN"
}

# The instructions picture over the menu, with the grey prompt over it unless the font is missing.
open_instructions() {
    draw_instructions
    click_button "$INSTRUCTIONS_Y"
    if [[ ${1:-with-prompt} == without-prompt ]]; then
        expect_screen instructions "$SCREEN"
        return
    fi
    local composite=$SCREEN differing
    expect_screen instructions "$composite" with_prompt_of
    SCREEN=$MATCHED
    differing=$(prompt_pixels_differing "$SCREEN" "$composite")
    ((differing >= PROMPT_MIN_PIXELS)) ||
        fail "the instructions prompt is missing: $differing grey pixels at ($PROMPT_X,$PROMPT_Y)"
}

leave_instructions_by_right_click() {
    draw_menu
    click_at "$RIGHT_CLICK_X" "$RIGHT_CLICK_Y" 3
    expect_screen menu "$SCREEN"
}

# Esc is held down until the menu is back: the screen looks at the key's state, not its press.
leave_instructions_by_esc() {
    draw_menu
    xdotool keydown Escape
    expect_screen menu "$SCREEN"
    xdotool keyup Escape
}

start_play() {
    load_level 1
    click_button "$START_Y"
    expect_screen level-1 "$SCREEN"
}

# Esc draws the menu and closes the level file; with no pictures the closing is all there is to see.
leave_play_by_esc() {
    draw_menu
    press Escape
    expect_screen menu "$SCREEN"
    wait_for_level_file_closed
}

# An arrow key that moves the man. The step that wins the level stays on screen during the pause
# that follows it: the game is held in that pause while the screen is checked.
step() {
    local key=$1
    move_man "$key" || fail "test error: $key moves nothing in level $LEVEL"
    press "$key"
    if level_won; then
        hold_in_pause
        expect_screen "level-$LEVEL-won" "$SCREEN"
        release_pause
    else
        expect_screen "level-$LEVEL-$key" "$SCREEN"
    fi
}

# After a won level the board stays until the next level, or the final picture after the last
# one, is drawn over it.
level_follows() {
    if ((LEVEL < LAST_LEVEL)); then
        load_level $((LEVEL + 1))
        expect_screen "level-$LEVEL" "$SCREEN"
    elif has_picture final; then
        draw_final
        expect_screen final "$SCREEN"
    fi
}

reset_board() {
    reset_level
    press r
    expect_screen "level-$LEVEL-reset" "$SCREEN"
}

# The man stands at his start: two pushes put the box on its target.
solve_level() {
    local key
    key=$(solving_key "$LEVEL")
    step "$key"
    step "$key"
    level_won || fail "test error: level $LEVEL is not won by $key $key"
}

solve_all_levels() {
    local level
    for ((level = LEVEL; level <= LAST_LEVEL; level++)); do
        solve_level
        level_follows
    done
}

# The game closes its level file when play is left, and opens it again at the next Start.
level_file_open() {
    local fd
    for fd in /proc/"$GAME_PID"/fd/*; do
        [[ $(readlink "$fd") != */fisiere/nivel.in ]] || return 0
    done
    return 1
}

# Play left with Esc where nothing on screen changes: the closing of the level file shows it.
wait_for_level_file_closed() {
    local deadline=$(($(now_ms) + SCREEN_TIMEOUT_S * 1000))
    while level_file_open; do
        (($(now_ms) < deadline)) || fail "the level file was not closed after Esc"
        sleep "$POLL_S"
    done
}
