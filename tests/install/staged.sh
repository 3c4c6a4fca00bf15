#!/usr/bin/env bash
# The install rules, staged in a temporary DESTDIR: the installed files, the launcher started from
# an unrelated folder under Xvfb, the player's own levels played through it, and the launcher
# whose data folder is missing, for two prefixes.
# Usage: staged.sh BUILD_DIR VISIT_TOOL WORK_DIR FONT_FILE LEVELS_DIR
set -euo pipefail
BUILD=$1 VISIT=$2 WORK=$3 FONT=$4 LEVELS=$5
source "$(dirname "$0")/common.sh"
# No level file of a player's may change what the launcher starts: the player's home and data
# are empty folders of the test's own.
export HOME="$WORK/player home" XDG_DATA_HOME="$WORK/player data"

readonly DATA_DIR=share/games/pellimar # below the prefix
readonly LAUNCHER=games/pellimar
readonly LEVEL_TOOL=games/pellimar-levels
readonly PREFIXES=(/usr /usr/local)

# Installs the build for the prefix into a fresh DESTDIR.
stage() {
    local prefix=$1 destdir=$2
    rm -rf "$destdir"
    DESTDIR=$destdir cmake --install "$BUILD" --prefix "$prefix" >"$destdir.log" ||
        fail "cmake --install for $prefix failed, see $destdir.log"
}

# The game's font link, read as it will be read below the real prefix, reaches the font file.
expect_font_link() {
    local prefix=$1 destdir=$2 fonts target
    fonts="$prefix/$DATA_DIR/fonts"
    target=$(readlink "$destdir$fonts/arial.ttf") || fail "no link $destdir$fonts/arial.ttf"
    [[ $(realpath -m "$fonts/$target") == "$FONT" ]] ||
        fail "with prefix $prefix, fonts/arial.ttf -> $target does not reach $FONT"
}

# The font package's file, as the stage would find it if the package were installed in it.
lend_font() {
    mkdir -p "$(dirname "$1$FONT")"
    ln -s "$FONT" "$1$FONT"
}

# Started from an unrelated folder, the launcher shows the menu, Start shows level 1 (of the
# window tests' levels, which the visit writes into the stage), and Exit ends the game with
# status 0.
play_staged() {
    local destdir=$1
    lend_font "$destdir"
    mkdir -p "$WORK/elsewhere"
    "$VISIT" play "$destdir/usr/$LAUNCHER" "$WORK/elsewhere" "$destdir/usr/$DATA_DIR" \
        "$WORK/visit" || fail "the staged game did not play as expected"
}

# A collection of the shipped levels, the last first, with titles: its first level is not the
# first level of the staged data folder.
write_collection() {
    local source number
    for source in $(printf '%s\n' "$LEVELS"/[0-9]*.txt | sort -r); do
        number=$(basename "$source" .txt)
        cat "$source"
        printf 'Title: Level %s\n\n' "$number"
    done >"$1"
}

# A player whose HOME is a fresh folder and who has no XDG_DATA_HOME: the staged level tool's use
# makes the launcher play the collection's first level; after its reset the launcher plays the
# data folder's levels again, and after use --set 2 the second set's first level.
play_own_levels() {
    local destdir=$1 collection="$WORK/my levels.txt"
    write_collection "$collection"
    (
        unset XDG_DATA_HOME
        export HOME="$WORK/home of the player"
        mkdir -p "$HOME"
        "$destdir/usr/$LEVEL_TOOL" use "$collection" >"$WORK/use.out" 2>"$WORK/use.err" ||
            fail "pellimar-levels use failed: $(cat "$WORK/use.err")"
        [[ -f "$HOME/.local/share/pellimar/fisiere/nivel.in" ]] || fail "use wrote no level file"
        "$VISIT" own "$destdir/usr/$LAUNCHER" "$WORK/elsewhere" "$destdir/usr/$DATA_DIR" \
            "$WORK/visit-own" "$collection" || fail "the player's own levels were not played"
        "$destdir/usr/$LEVEL_TOOL" reset >"$WORK/reset.out" ||
            fail "pellimar-levels reset failed"
        "$VISIT" play "$destdir/usr/$LAUNCHER" "$WORK/elsewhere" "$destdir/usr/$DATA_DIR" \
            "$WORK/visit-reset" || fail "after reset the staged game did not play its own levels"
        "$destdir/usr/$LEVEL_TOOL" use --set 2 >"$WORK/use.out" 2>"$WORK/use.err" ||
            fail "pellimar-levels use --set 2 failed: $(cat "$WORK/use.err")"
        "$VISIT" own "$destdir/usr/$LAUNCHER" "$WORK/elsewhere" "$destdir/usr/$DATA_DIR" \
            "$WORK/visit-second" "$destdir/usr/$DATA_DIR/sets/2.txt" ||
            fail "the second set was not played after use --set 2"
        "$destdir/usr/$LEVEL_TOOL" reset >"$WORK/reset.out" ||
            fail "pellimar-levels reset failed"
    )
    echo "the player's own levels are played after use, the data folder's after reset," \
        "the second set after use --set 2"
}

# Each icon is as large as the folder of the icon theme it lies in says.
expect_icon_sizes() {
    local icon folder size
    for icon in "$1"/usr/share/icons/hicolor/*/apps/pellimar.png; do
        folder=$(basename "$(dirname "$(dirname "$icon")")")
        size=$(identify -format '%wx%h' "$icon") || fail "$icon is no picture"
        [[ $size == "$folder" ]] || fail "$icon is $size"
    done
    echo "the icons have the sizes of their folders"
}

# Without its data folder the launcher says which folder it missed and ends with status 1.
expect_missing_data() {
    local prefix=$1 destdir=$2 data status=0
    data="$destdir$prefix/$DATA_DIR"
    mv "$data" "$data.away"
    (cd / && "$destdir$prefix/$LAUNCHER" >"$WORK/missing.out" 2>"$WORK/missing.err") || status=$?
    ((status == 1)) || fail "without $data the launcher ended with status $status, expected 1"
    [[ ! -s $WORK/missing.out ]] || fail "the launcher wrote to stdout: $(cat "$WORK/missing.out")"
    [[ $(cat "$WORK/missing.err") == "pellimar: $data: no such folder" ]] ||
        fail "without $data the launcher said: $(cat "$WORK/missing.err")"
    echo "prefix $prefix without its data folder: status 1, the folder named"
}

rm -rf "$WORK"
mkdir -p "$WORK" "$HOME"
stage /usr "$WORK/stage"
tree_table "$WORK/stage" >"$WORK/files"
expect_table "$WORK/files" "the staged install"
expect_icon_sizes "$WORK/stage"
play_staged "$WORK/stage"
play_own_levels "$WORK/stage"
for prefix in "${PREFIXES[@]}"; do
    stage "$prefix" "$WORK/stage-prefix"
    expect_font_link "$prefix" "$WORK/stage-prefix"
    expect_missing_data "$prefix" "$WORK/stage-prefix"
done
echo "PASS: staged install"
