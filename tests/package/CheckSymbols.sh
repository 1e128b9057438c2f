#!/usr/bin/env bash
# Lists every external symbol that the given libraries (static archives, shared libraries,
# plugins) define outside the project's namespace and other than what C++ and Qt require, and
# fails when there is one. Allowed, by mangled name:
#   - the project's: names in shelltree (functions, variables, their guards and local statics,
#     vtables, typeinfo, thunks);
#   - the C++ library's: std's and __gnu_cxx's (templates instantiated for the project's types,
#     typeinfo of built-in types);
#   - Qt's: names that begin with Q or q (templates instantiated for the project's types, the
#     registration of compiled-in resources), qt_* (plugin entry points, version tags);
#   - the linker's and the exception tables' (_end, _edata, __bss_start, _init, _fini, DW.ref.*).
# Usage: CheckSymbols.sh LIBRARY...
set -euo pipefail

prefix='_Z(T[VISTH]|Thn?[0-9]+_|Tvn?[0-9]+_n?[0-9]+_)?(GV)?Z?(N[KVrRO]*)?'
names='(9shelltree|S[tabsiod]|9__gnu_cxx|[0-9]+[Qq])'
allowed="^(${prefix}${names}|_ZT[IS][PKRVr]*[a-z]\$|DW\\.ref\\.|qt_|_edata\$|_end\$|__bss_start\$|_init\$|_fini\$)"

status=0
for library in "$@"; do
    case $library in
    *.a) symbols=$(nm --defined-only --extern-only "$library" | awk 'NF == 3 { print $3 }') ;;
    *) symbols=$(nm --dynamic --defined-only "$library" | awk 'NF == 3 { print $3 }') ;;
    esac
    foreign=$(echo "$symbols" | grep -Ev "$allowed" | sort -u || true)
    count=$(echo "$symbols" | wc -l)
    if [ -n "$foreign" ]; then
        echo "CheckSymbols: $library defines outside the project's namespace:"
        echo "$foreign" | c++filt | sed 's/^/    /'
        status=1
    else
        echo "CheckSymbols: $library: $count external symbols, all the project's, C++'s or Qt's"
    fi
done
exit $status
