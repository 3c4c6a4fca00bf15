#!/usr/bin/env bash
# The installed launcher and level tool, staged in a temporary DESTDIR, with a stand-in for the
# game that reports where it runs: the shared data folder without a level file of the player's,
# the player's folder with one, its links made and mended, paths with spaces, XDG_DATA_HOME unset
# or relative, the second set that use --set 2 takes. Every run sets HOME to a folder of the test's own.
# Usage: launcher.sh BUILD_DIR WORK_DIR
set -euo pipefail
BUILD=$1 WORK=$2

readonly PREFIX=/usr
readonly DATA_DIR=share/games/pellimar # below the prefix
readonly GAME=lib/games/pellimar/pellimar

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$WORK"
mkdir -p "$WORK"
STAGE="$WORK/stage with spaces"
DESTDIR=$STAGE cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" ||
    fail "cmake --install failed, see $WORK/install.log"
ROOT="$STAGE$PREFIX"
DATA="$ROOT/$DATA_DIR"
LAUNCHER="$ROOT/games/pellimar"
TOOL="$ROOT/games/pellimar-levels"

# The stand-in game writes its working folder and whether it finds its files there.
REPORT="$WORK/report"
cat >"$ROOT/$GAME" <<EOF
#!/bin/sh
{ pwd; [ -f fisiere/nivel.in ] && [ -f images/wall.bmp ] && [ -d fonts ] && echo files found; } \
    >"$REPORT"
EOF

# Runs the launcher from an unrelated folder with the environment given; it must end with 0
# and the game must have run in the folder given, its files there.
expect_game_in() {
    local folder=$1
    shift
    rm -f "$REPORT"
    (cd / && env "$@" "$LAUNCHER") >"$WORK/out" 2>&1 || fail "the launcher failed: $(cat "$WORK/out")"
    [[ -s $REPORT ]] || fail "the game did not run"
    [[ $(cat "$REPORT") == "$folder"$'\n'"files found" ]] ||
        fail "expected the game in $folder with its files, it reported: $(cat "$REPORT")"
}

# The player's folder links to the installed pictures and font.
expect_links() {
    local player=$1 folder
    for folder in images fonts; do
        [[ $(readlink "$player/$folder") == "$DATA/$folder" ]] ||
            fail "$player/$folder links to '$(readlink "$player/$folder")', not $DATA/$folder"
    done
}

# Ten levels of the player's own, a corridor each.
collection() {
    local level
    for level in 1 2 3 4 5 6 7 8 9 10; do
        printf '#######\n#@$  .#\n#######\nTitle: corridor %s\n\n' "$level"
    done
}
collection >"$WORK/mine.txt"

HOME_DIR="$WORK/home of a player"
mkdir -p "$HOME_DIR"
expect_game_in "$DATA" -u XDG_DATA_HOME HOME="$HOME_DIR"
echo "no level file of the player's: the game runs in the shared data folder"

env -u XDG_DATA_HOME HOME="$HOME_DIR" "$TOOL" use "$WORK/mine.txt" >"$WORK/use.out" ||
    fail "pellimar-levels use failed: $(cat "$WORK/use.out")"
PLAYER="$HOME_DIR/.local/share/pellimar"
[[ -f $PLAYER/fisiere/nivel.in ]] || fail "use wrote no $PLAYER/fisiere/nivel.in"
expect_game_in "$PLAYER" -u XDG_DATA_HOME HOME="$HOME_DIR"
expect_links "$PLAYER"
echo "XDG_DATA_HOME unset: the game runs in $PLAYER, its links made"

rm "$PLAYER/fonts"
ln -s "$WORK/nowhere" "$PLAYER/images"
expect_game_in "$PLAYER" -u XDG_DATA_HOME HOME="$HOME_DIR"
expect_links "$PLAYER"
echo "a missing and a wrong link are mended"

XDG="$WORK/data of a player"
env XDG_DATA_HOME="$XDG" HOME="$HOME_DIR" "$TOOL" use "$WORK/mine.txt" >"$WORK/use.out" ||
    fail "pellimar-levels use failed: $(cat "$WORK/use.out")"
expect_game_in "$XDG/pellimar" XDG_DATA_HOME="$XDG" HOME="$HOME_DIR"
expect_links "$XDG/pellimar"
echo "XDG_DATA_HOME with spaces: the game runs in $XDG/pellimar"

rm "$XDG/pellimar/images"
mkdir "$XDG/pellimar/images"
status=0
(cd / && XDG_DATA_HOME="$XDG" HOME="$HOME_DIR" "$LAUNCHER") >"$WORK/out" 2>&1 || status=$?
((status == 1)) || fail "with a folder in place of a link the launcher ended with $status"
[[ $(cat "$WORK/out") == "pellimar: $XDG/pellimar/images: not a link to $DATA/images; move it away" ]] ||
    fail "with a folder in place of a link the launcher said: $(cat "$WORK/out")"
echo "a folder in place of a link is named, not removed"

env XDG_DATA_HOME="$XDG" HOME="$HOME_DIR" "$TOOL" reset >/dev/null ||
    fail "pellimar-levels reset failed"
expect_game_in "$DATA" XDG_DATA_HOME="$XDG" HOME="$HOME_DIR"
echo "after reset: the shared data folder again"

# The second set, found by the installed tool beside itself, is what the game plays after use
# --set 2: the same file that converting the installed collection makes.
SECOND="$WORK/data of a second-set player"
env XDG_DATA_HOME="$SECOND" HOME="$HOME_DIR" "$TOOL" use --set 2 >"$WORK/use.out" ||
    fail "pellimar-levels use --set 2 failed: $(cat "$WORK/use.out")"
"$TOOL" convert "$WORK/second.in" "$DATA/sets/2.txt" || fail "the installed second set does not convert"
cmp -s "$WORK/second.in" "$SECOND/pellimar/fisiere/nivel.in" ||
    fail "use --set 2 wrote another file than the installed second set's"
expect_game_in "$SECOND/pellimar" XDG_DATA_HOME="$SECOND" HOME="$HOME_DIR"
echo "use --set 2: the game plays the installed second set"

# A relative XDG_DATA_HOME is ignored by the tool and the launcher alike: both take HOME's.
(cd "$WORK" && env XDG_DATA_HOME=relative HOME="$HOME_DIR" "$TOOL" use "$WORK/mine.txt") \
    >"$WORK/use.out" || fail "pellimar-levels use failed: $(cat "$WORK/use.out")"
[[ ! -e $WORK/relative ]] || fail "use wrote below the relative XDG_DATA_HOME"
expect_game_in "$PLAYER" XDG_DATA_HOME=relative HOME="$HOME_DIR"
echo "a relative XDG_DATA_HOME is ignored: the game runs in $PLAYER"
echo "PASS: launcher"
