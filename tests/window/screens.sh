# The expected screens: the game's own pictures composed with ImageMagick where and when the game
# draws them, over a model of the board, and the ten test levels that the board model plays.
# Sourced after harness.sh; the composites are written under $WORK/expected.

readonly CELL=32
readonly ROWS=24
readonly COLS=32
readonly BUTTON_X=412
readonly START_Y=300
readonly INSTRUCTIONS_Y=400
readonly EXIT_Y=500
readonly BUTTON_CENTRE_X=512 # the middle of a 200x50 button, strictly inside it
readonly BUTTON_HALF_H=25
readonly INSTR_X=40
readonly INSTR_Y=55
readonly PROMPT_X=100
readonly PROMPT_Y=80
readonly PROMPT_W=924 # from the prompt's corner to the window's right edge
readonly PROMPT_H=40  # one line at 20 points, with room to spare
readonly PROMPT_GREY="#414141"
readonly PROMPT_MIN_PIXELS=300 # far fewer than 61 characters of glyphs cover
readonly KEYED_COLOUR="#FF00FF"

readonly PICTURES=(wall box centru background fundal omulet final menu_background menu_start
    menu_instructiuni menu_iesi instructiuni om_sus om_jos om_dreapta om_stanga)
readonly KEYED_PICTURES=" box omulet om_sus om_jos om_dreapta om_stanga "

# The test levels: the man's row and column and the arrow that solves the level in two pushes.
# The box stands one cell ahead of him, its target three cells ahead and a wall four cells ahead.
# Every cell after that wall is floor, so each level is on screen whole only through the
# presentation that ends its loading.
readonly LEVELS=("3 3 Right" "4 20 Down" "10 28 Left" "20 6 Up" "6 10 Right"
    "8 14 Down" "15 25 Left" "22 16 Up" "12 4 Right" "2 29 Down")
declare -rA STEP_ROW=([Up]=-1 [Down]=1 [Left]=0 [Right]=0)
declare -rA STEP_COL=([Up]=0 [Down]=0 [Left]=-1 [Right]=1)
declare -rA FACING=([Up]=om_sus [Down]=om_jos [Left]=om_stanga [Right]=om_dreapta)
readonly CODE_WALL=1 CODE_BOX=2 CODE_TARGET=3 CODE_MAN=4

# The special cells of a level, "row,column" to cell code; every other cell is floor.
declare -A LAYOUT
layout_level() {
    local row col key dr dc
    read -r row col key <<<"${LEVELS[$1 - 1]}"
    dr=${STEP_ROW[$key]}
    dc=${STEP_COL[$key]}
    LAYOUT=(["$row,$col"]=$CODE_MAN ["$((row + dr)),$((col + dc))"]=$CODE_BOX
        ["$((row + 3 * dr)),$((col + 3 * dc))"]=$CODE_TARGET
        ["$((row + 4 * dr)),$((col + 4 * dc))"]=$CODE_WALL)
}

solving_key() {
    local row col key
    read -r row col key <<<"${LEVELS[$1 - 1]}"
    echo "$key"
}

# Writes one level in the game's format: 24 lines of 32 codes.
print_level() {
    layout_level "$1"
    local row col line
    for ((row = 0; row < ROWS; row++)); do
        line=""
        for ((col = 0; col < COLS; col++)); do
            line+="${LAYOUT["$row,$col"]:-0} "
        done
        echo "${line% }"
    done
}

print_levels() {
    local level
    for ((level = 1; level <= ${#LEVELS[@]}; level++)); do
        print_level "$level"
    done
}

# The pictures as the game will hold them: none for a file the case broke, the game's own file for
# an opaque picture, and for a keyed one a copy with its magenta made transparent.
declare -A PICTURE_FILES
prepare_pictures() {
    local broken=" $* " name
    mkdir -p "$WORK/pictures"
    for name in "${PICTURES[@]}"; do
        [[ $broken == *" $name "* ]] && continue
        PICTURE_FILES[$name]="$GAME_DIR/images/$name.bmp"
        [[ $KEYED_PICTURES == *" $name "* ]] || continue
        PICTURE_FILES[$name]="$WORK/pictures/$name.miff"
        convert "$GAME_DIR/images/$name.bmp" -alpha set -transparent "$KEYED_COLOUR" \
            "${PICTURE_FILES[$name]}"
    done
    SCREEN="$WORK/expected/000-black.miff"
    convert -size "${WINDOW_SIZE}" xc:black "$SCREEN"
}

picture() {
    echo "${PICTURE_FILES[$1]}"
}

has_picture() {
    [[ -n ${PICTURE_FILES[$1]:-} ]]
}

# The canvas: SCREEN is the screen as last presented; OPS collects the drawing of the next frame,
# and present turns it into the next expected screen.
OPS=()
EXPECTED_COUNT=0

draw() {
    local name=$1 x=$2 y=$3
    has_picture "$name" || return 0
    OPS+=("${PICTURE_FILES[$name]}" -geometry "+$x+$y" -composite)
}

draw_cell() {
    draw "$1" $(($3 * CELL)) $(($2 * CELL))
}

# Puts back in a cell what the window showed there before the frame began.
keep_cell() {
    local x=$(($2 * CELL)) y=$(($1 * CELL))
    OPS+=("(" "$SCREEN" -crop "${CELL}x${CELL}+$x+$y" +repage ")" -geometry "+$x+$y" -composite)
}

# Fills every cell with the floor tile at once: the game draws it cell by cell, 32 px apart.
tile_floor() {
    has_picture fundal || return 0
    OPS+=("(" -size "$WINDOW_SIZE" "tile:${PICTURE_FILES[fundal]}" ")" -geometry +0+0 -composite)
}

present() {
    EXPECTED_COUNT=$((EXPECTED_COUNT + 1))
    local out
    out="$WORK/expected/$(printf %03d "$EXPECTED_COUNT")-$1.miff"
    convert "$SCREEN" "${OPS[@]}" "$out"
    SCREEN=$out
    OPS=()
}

draw_menu() {
    draw menu_background 0 0
    draw menu_start "$BUTTON_X" "$START_Y"
    draw menu_instructiuni "$BUTTON_X" "$INSTRUCTIONS_Y"
    draw menu_iesi "$BUTTON_X" "$EXIT_Y"
    present menu
}

draw_instructions() {
    draw instructiuni "$INSTR_X" "$INSTR_Y"
    present instructions
}

draw_final() {
    draw final 0 0
    present final
}

# The board model: walls, boxes (now and at the start), targets, the man and his facing picture.
declare -A WALLS BOXES START_BOXES TARGETS
MAN_ROW=0 MAN_COL=0 START_ROW=0 START_COL=0
FACING_PICTURE=""
LEVEL=0

# A level loading: floor everywhere, a wall, box, target or man in the special cells; the man
# stands on the floor tile.
load_level() {
    LEVEL=$1
    layout_level "$LEVEL"
    WALLS=() BOXES=() TARGETS=()
    tile_floor
    local cell row col
    for cell in "${!LAYOUT[@]}"; do
        row=${cell%,*} col=${cell#*,}
        case ${LAYOUT[$cell]} in
            "$CODE_WALL") keep_cell "$row" "$col" && draw_cell wall "$row" "$col" && WALLS[$cell]=1 ;;
            "$CODE_BOX") draw_cell box "$row" "$col" && BOXES[$cell]=1 ;;
            "$CODE_TARGET") keep_cell "$row" "$col" && draw_cell centru "$row" "$col" && TARGETS[$cell]=1 ;;
            "$CODE_MAN") draw_cell omulet "$row" "$col" &&
                MAN_ROW=$row MAN_COL=$col START_ROW=$row START_COL=$col ;;
        esac
    done
    START_BOXES=()
    for cell in "${!BOXES[@]}"; do
        START_BOXES[$cell]=1
    done
    present "level-$LEVEL"
}

is_wall() {
    (($1 < 0 || $1 >= ROWS || $2 < 0 || $2 >= COLS)) || [[ -n ${WALLS["$1,$2"]:-} ]]
}

is_box() {
    [[ -n ${BOXES["$1,$2"]:-} ]]
}

draw_tile() {
    draw_cell fundal "$1" "$2"
    [[ -z ${TARGETS["$1,$2"]:-} ]] || draw_cell centru "$1" "$2"
}

# An arrow key: the man turns, then walks or pushes if the cell ahead and the one beyond allow it.
# Returns false when he does not move, and then nothing is drawn.
move_man() {
    local key=$1 ahead_row ahead_col beyond_row beyond_col
    FACING_PICTURE=${FACING[$key]}
    ahead_row=$((MAN_ROW + STEP_ROW[$key])) ahead_col=$((MAN_COL + STEP_COL[$key]))
    beyond_row=$((MAN_ROW + 2 * STEP_ROW[$key])) beyond_col=$((MAN_COL + 2 * STEP_COL[$key]))
    if is_box "$ahead_row" "$ahead_col"; then
        if is_box "$beyond_row" "$beyond_col" || is_wall "$beyond_row" "$beyond_col"; then
            return 1
        fi
        draw_tile "$MAN_ROW" "$MAN_COL"
        draw_tile "$ahead_row" "$ahead_col"
        draw_cell "$FACING_PICTURE" "$ahead_row" "$ahead_col"
        draw_cell box "$beyond_row" "$beyond_col"
        unset "BOXES[$ahead_row,$ahead_col]"
        BOXES["$beyond_row,$beyond_col"]=1
    elif is_wall "$ahead_row" "$ahead_col"; then
        return 1
    else
        draw_tile "$MAN_ROW" "$MAN_COL"
        draw_cell "$FACING_PICTURE" "$ahead_row" "$ahead_col"
    fi
    MAN_ROW=$ahead_row MAN_COL=$ahead_col
    present "level-$LEVEL-$key"
}

# The reset: the play background, then walls, boxes and targets, then the man at his start with
# his facing picture, or his loading picture while he has none.
reset_level() {
    local cell man=omulet
    draw background 0 0
    BOXES=()
    for cell in "${!START_BOXES[@]}"; do
        BOXES[$cell]=1
    done
    for cell in "${!WALLS[@]}"; do
        draw_cell wall "${cell%,*}" "${cell#*,}"
    done
    for cell in "${!BOXES[@]}"; do
        draw_cell box "${cell%,*}" "${cell#*,}"
    done
    for cell in "${!TARGETS[@]}"; do
        draw_cell centru "${cell%,*}" "${cell#*,}"
    done
    MAN_ROW=$START_ROW MAN_COL=$START_COL
    if [[ -n $FACING_PICTURE ]] && has_picture "$FACING_PICTURE"; then
        man=$FACING_PICTURE
    fi
    draw_cell "$man" "$MAN_ROW" "$MAN_COL"
    present "level-$LEVEL-reset"
}

level_won() {
    local cell
    for cell in "${!BOXES[@]}"; do
        [[ -n ${TARGETS[$cell]:-} ]] || return 1
    done
}

# The expected screen for a shot of the instructions: the composite with the shot's grey pixels
# of the prompt's area laid over it. It equals the shot only if the shot differs from the
# composite in grey prompt pixels alone.
with_prompt_of() {
    local shot=$1 reference=$2
    convert "$reference" "(" "$shot" -crop "${PROMPT_W}x${PROMPT_H}+$PROMPT_X+$PROMPT_Y" +repage \
        -alpha set -channel RGBA -fill none -fuzz 0 +opaque "$PROMPT_GREY" +channel ")" \
        -geometry "+$PROMPT_X+$PROMPT_Y" -composite "$shot.expected.miff"
    echo "$shot.expected.miff"
}

# The number of pixels of the prompt's area in which two screens differ.
prompt_pixels_differing() {
    local area="${PROMPT_W}x${PROMPT_H}+$PROMPT_X+$PROMPT_Y"
    convert "$1" -crop "$area" +repage "$WORK/prompt-a.miff"
    convert "$2" -crop "$area" +repage "$WORK/prompt-b.miff"
    pixels_differing "$WORK/prompt-a.miff" "$WORK/prompt-b.miff"
}
