#!/usr/bin/env bash
# The Debian package, one check per run, named by its argument: its contents, lintian, its
# metadata, and a real install into /usr with the game started and the package purged.
# Usage: package.sh DEB VISIT_TOOL WORK_DIR CASE
set -euo pipefail
DEB=$1 VISIT=$2 WORK=$3 CASE=$4
source "$(dirname "$0")/common.sh"
# No level file of a player's may change what the launcher starts: the player's home and data
# are empty folders of the test's own.
export HOME="$WORK/player home" XDG_DATA_HOME="$WORK/player data"

readonly SKIPPED=77 # the status ctest counts as a skipped test
readonly PACKAGE=pellimar
readonly DESKTOP_ENTRY=usr/share/applications/pellimar.desktop
readonly METAINFO=usr/share/metainfo/org.pellimar.pellimar.metainfo.xml
readonly MANUALS=(usr/share/man/man6/pellimar.6.gz usr/share/man/man6/pellimar-levels.6.gz)
readonly INSTALLED_DATA=/usr/share/games/pellimar
readonly INSTALLED_LAUNCHER=/usr/games/pellimar
readonly INSTALLED_TOOL=/usr/games/pellimar-levels
readonly DEFAULT_PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games # a new login's
readonly APT_LOCK_WAIT_S=300 # another apt run on the machine holds the lock for that long at most
readonly APT_RETRY_S=2         # between two tries of a run that found apt's lock taken
# The real install of the package takes the machine's one package system: another test run's
# install, play and purge of the same package, on the same machine, goes first, and this one waits.
readonly INSTALL_LOCK=/tmp/pellimar-package-install.lock
readonly INSTALL_LOCK_WAIT_S=1200
# Control fields: each must hold the words given; the version is the project's, from the build.
declare -rA CONTROL=([Package]=pellimar [Version]=$PELLIMAR_VERSION [Architecture]=amd64
    [Section]=games [Depends]="fonts-liberation libsdl1.2debian libsdl-ttf2.0-0 libc6 libstdc++6")

contents() {
    deb_table "$DEB" >"$WORK/files"
    expect_table "$WORK/files" "the package's contents"
}

lint() {
    lintian --fail-on error,warning "$DEB" 2>&1 | tee "$WORK/lintian" ||
        fail "lintian reports errors or warnings"
    echo "lintian: no error, no warning"
}

expect_control_fields() {
    local field word value
    for field in "${!CONTROL[@]}"; do
        value=" $(dpkg-deb -f "$DEB" "$field" | tr ',()' '   ') "
        for word in ${CONTROL[$field]}; do
            [[ $value == *" $word "* ]] || fail "control field $field is '$value', lacks $word"
        done
    done
}

# The files as a desktop, a software centre and man read them, from the package itself.
metadata() {
    local root="$WORK/root" out manual
    dpkg-deb -x "$DEB" "$root"
    out=$(desktop-file-validate "$root/$DESKTOP_ENTRY" 2>&1) && [[ -z $out ]] ||
        fail "desktop-file-validate: $out"
    appstreamcli validate --no-net "$root/$METAINFO" >"$WORK/appstream" 2>&1 ||
        fail "appstreamcli validate: $(cat "$WORK/appstream")"
    for manual in "${MANUALS[@]}"; do
        out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$root/$manual" \
            2>&1 >/dev/null) && [[ -z $out ]] || fail "man reports on $manual: $out"
    done
    expect_control_fields
    echo "desktop entry, AppStream metadata, manual page and control fields are valid"
}

# Whether dpkg knows the package in any state, half-installed and left configuration included.
known_to_dpkg() {
    local status
    status=$(dpkg-query -W -f='${Status}' "$PACKAGE" 2>/dev/null) || return 1
    [[ -n $status && $status != "unknown ok not-installed" ]]
}

# apt-get waits for dpkg's lock, but not for its own locks of the archives and the lists: a run
# that finds one taken by another apt run is made again until the wait is over.
apt() {
    local deadline=$((SECONDS + APT_LOCK_WAIT_S))
    until DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout="$APT_LOCK_WAIT_S" \
        "$@" >>"$WORK/apt.log" 2>&1; do
        tail -n 3 "$WORK/apt.log" | grep -q -e 'Could not get lock' -e 'Unable to lock' || return 1
        ((SECONDS < deadline)) || return 1
        sleep "$APT_RETRY_S"
    done
}

# On every way out the package goes, however far the test got.
finish() {
    if known_to_dpkg; then
        apt purge "$PACKAGE" || echo "apt-get purge $PACKAGE failed, see $WORK/apt.log" >&2
    fi
}

# Of the paths the package lists, those that exist before it is installed: they stay after it.
PRESENT_BEFORE=()
note_present_paths() {
    local path
    while read -r path; do
        if [[ -e $path || -L $path ]]; then
            PRESENT_BEFORE+=("$path")
        fi
    done < <(dpkg-deb -c "$DEB" | awk '{print substr($6, 2)}' | sed 's:/$::')
}

expect_no_leftovers() {
    local path left=""
    while read -r path; do
        [[ $path == /. || " ${PRESENT_BEFORE[*]} " == *" $path "* ]] && continue
        if [[ -e $path || -L $path ]]; then
            left+=" $path"
        fi
    done <"$WORK/listed"
    [[ -z $left ]] || fail "left after the purge:$left"
}

# The installed game, started from / by the launcher on the PATH's games folder, shows the menu in
# a window of the desktop entry's class, and Exit ends it with status 0.
play_installed() {
    local expected
    expected=$(sed -n 's/^StartupWMClass=//p' "/$DESKTOP_ENTRY")
    [[ -n $expected ]] || fail "the desktop entry has no StartupWMClass"
    "$VISIT" menu "$INSTALLED_LAUNCHER" / "$INSTALLED_DATA" "$WORK/visit" "$expected" ||
        fail "the installed game did not show its menu in a window of class '$expected'"
    echo "WM_CLASS class matches StartupWMClass '$expected'"
}

# The desktop entry's command, looked up as a desktop looks it up, is the installed launcher.
expect_desktop_command() {
    local command found
    command=$(sed -n 's/^Exec=//p' "/$DESKTOP_ENTRY")
    found=$(PATH=$DEFAULT_PATH command -v "$command") || fail "'$command' is not on $DEFAULT_PATH"
    [[ $found == "$INSTALLED_LAUNCHER" ]] || fail "'$command' is $found, not $INSTALLED_LAUNCHER"
}

# The level tool runs from the PATH's games folder, and man finds its manual page.
expect_installed_tool() {
    local found
    found=$(PATH=$DEFAULT_PATH command -v pellimar-levels) ||
        fail "pellimar-levels is not on $DEFAULT_PATH"
    [[ $found == "$INSTALLED_TOOL" ]] || fail "pellimar-levels is $found, not $INSTALLED_TOOL"
    "$INSTALLED_TOOL" --help >"$WORK/help" 2>&1 || fail "pellimar-levels --help: $(cat "$WORK/help")"
    grep -q '^usage: pellimar-levels ' "$WORK/help" ||
        fail "pellimar-levels --help printed: $(cat "$WORK/help")"
    man -w pellimar-levels >"$WORK/manual" 2>&1 ||
        fail "man -w pellimar-levels: $(cat "$WORK/manual")"
    echo "pellimar-levels --help runs; man finds $(cat "$WORK/manual")"
}

install_for_real() {
    if (($(id -u) != 0)); then
        echo "the real install needs root: skipped"
        exit "$SKIPPED"
    fi
    exec {lock}>>"$INSTALL_LOCK"
    flock -w "$INSTALL_LOCK_WAIT_S" "$lock" ||
        fail "another run's install of $PACKAGE held $INSTALL_LOCK for $INSTALL_LOCK_WAIT_S s"
    ! known_to_dpkg || fail "$PACKAGE is installed already: this test would remove it"
    trap finish EXIT
    note_present_paths
    apt install "$DEB" || fail "apt-get install failed, see $WORK/apt.log"
    dpkg-query -L "$PACKAGE" >"$WORK/listed"
    expect_desktop_command
    expect_installed_tool
    play_installed
    apt purge "$PACKAGE" || fail "apt-get purge failed, see $WORK/apt.log"
    ! known_to_dpkg || fail "dpkg still knows $PACKAGE after the purge"
    expect_no_leftovers
    echo "installed, played, purged: $(wc -l <"$WORK/listed") listed paths, none left"
}

rm -rf "$WORK"
mkdir -p "$WORK" "$HOME"
case $CASE in
    contents) contents ;;
    lintian) lint ;;
    metadata) metadata ;;
    install) install_for_real ;;
    *) fail "unknown case '$CASE'" ;;
esac
echo "PASS: package $CASE"
