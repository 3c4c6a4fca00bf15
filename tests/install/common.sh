# What the install tests share: their failure message, and the installed file table, a line a
# file, "MODE PATH" or "link PATH -> TARGET", sorted by path, made from a staged tree or from a
# package's contents and compared with files.txt.
# Sourced by the test scripts, which set WORK and VISIT (the window visit tool).

install_tests="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

readonly FILE_TABLE="$install_tests/files.txt"

sort_by_path() {
    LC_ALL=C sort -k2,2
}

tree_table() {
    (cd "$1" && find . -mindepth 1 ! -type d \( -type l -printf 'link %P -> %l\n' \
        -o -printf '%m %P\n' \)) | sort_by_path
}

# dpkg-deb -c prints "-rw-r--r-- root/root SIZE DATE TIME ./PATH [-> TARGET]"; directories are
# left out, and an owner other than root shows as a line of its own.
deb_table() {
    dpkg-deb -c "$1" | awk '
        function mode(perms,    digits, i, d) {
            digits = ""
            for (i = 2; i <= 10; i += 3) {
                d = (substr(perms, i, 1) == "r") * 4 + (substr(perms, i + 1, 1) == "w") * 2
                digits = digits (d + (substr(perms, i + 2, 1) == "x"))
            }
            return digits
        }
        $2 != "root/root" { print "owner " substr($6, 3) " " $2 }
        /^d/ { next }
        /^l/ { print "link " substr($6, 3) " -> " $8; next }
        { print mode($1) " " substr($6, 3) }' | sort_by_path
}

# Fails with the differences when the table in the file is not the expected one.
expect_table() {
    local table=$1 what=$2
    diff -u <(grep -v '^#' "$FILE_TABLE") "$table" >"$table.diff" ||
        fail "$what differs from the expected file table:"$'\n'"$(cat "$table.diff")"
    echo "$what: $(wc -l <"$table") files as expected"
}
