#!/usr/bin/env bash
# Compiles every header under INCLUDE_ROOT/ShellTree on its own, as a program includes it, with
# each compiler given:
#   - under -Wall -Wextra -Wpedantic -Wsign-conversion -Wshadow -Werror (Qt's headers as system
#     headers, as CMake gives them);
#   - after defining as a macro every name the headers use that a program or a common C header
#     may define as one (a name in capitals, or a macro of glib's or X11's): the header must not
#     see them, and must leave every one of them defined as it was.
# Usage: CheckHeaders.sh INCLUDE_ROOT COMPILER...
set -euo pipefail

root=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

qt=$(pkg-config --cflags-only-I Qt6Widgets | sed 's/-I/-isystem /g')
# The two that set macros aside are no headers of their own: every other includes them.
headers=$(cd "$root" && find ShellTree -name '*.h' ! -name SuspendMacros.h ! -name RestoreMacros.h |
    sort)

# Every identifier of the headers, comments and texts left out.
(cd "$root" && cat $headers) | c++ -fpreprocessed -dD -E -x c++ - 2>/dev/null |
    sed 's/"[^"]*"//g' | grep -oE '\b[A-Za-z_][A-Za-z0-9_]*\b' | sort -u >"$work/names"
macros_of() { c++ -std=c++20 -E -dM -x c++ - "$@" | awk '{ sub(/\(.*/, "", $2); print $2 }' | sort -u; }
# Macros the headers' own includes define (Qt's, the C++ library's, the export mark) are nobody
# else's to define.
for header in $headers; do echo "#include \"$header\""; done |
    macros_of -I"$root" $qt >"$work/own"
printf '#include <glib.h>\n#include <X11/Xlib.h>\n#include <X11/Xutil.h>\n' |
    macros_of $(pkg-config --cflags glib-2.0 x11) >"$work/common"
{
    grep -E '^[A-Z][A-Z0-9_]+$' "$work/names"
    comm -12 "$work/names" "$work/common"
} | sort -u | comm -23 - "$work/own" >"$work/foreign"
echo "CheckHeaders: $(wc -l <"$work/foreign") names defined as a program's macros"

# A unit per header: the program's macros (an '@' breaks whatever expands one), the header, and
# a check that each macro is still there.
for header in $headers; do
    unit=$work/$(echo "$header" | tr '/' '_').cpp
    {
        sed 's/.*/#define & @/' "$work/foreign"
        echo "#include \"$header\""
        sed 's/.*/#ifndef &\n#error "the header left & undefined"\n#endif/' "$work/foreign"
    } >"$unit.macros"
    echo "#include \"$header\"" >"$unit"
done

status=0
for compiler in "$@"; do
    for kind in "" ".macros"; do
        case $kind in
        "") what="a header" ;;
        *) what="a header after the program's macros" ;;
        esac
        if ! ls "$work"/*.cpp |
            xargs -P "$(nproc)" -I{} sh -c '"$1" -std=c++20 -fsyntax-only -x c++ "$2$3" -I"$4" $5 \
                -Wall -Wextra -Wpedantic -Wsign-conversion -Wshadow -Werror' _ \
                "$compiler" {} "$kind" "$root" "$qt"; then
            echo "CheckHeaders: $compiler refused $what"
            status=1
        fi
    done
done
exit $status
