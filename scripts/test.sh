#!/usr/bin/env bash
# Builds everything and runs every test: a normal build (with the benchmarks), the examples
# against its installed package, then the whole suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer (leaks fail it), with short fuzz runs.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSHELLTREE_BENCH=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The examples, built as another program would be: against the package installed in a temporary
# prefix, not against the build tree; once through CMake, once through pkg-config. Each shows its
# window once (--show-once) and must end with 0.
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
cmake --install build --prefix "$staging/prefix"
cmake -S examples -B "$staging/examples" -G Ninja -DCMAKE_PREFIX_PATH="$staging/prefix" \
    -DCMAKE_CXX_FLAGS="-Wall -Wextra -Werror"
cmake --build "$staging/examples" -j "$jobs"
for example in code_form resource_form qt_widget; do
    timeout 60 "$staging/examples/$example/$example" --show-once
done
export PKG_CONFIG_PATH="$staging/prefix/lib/pkgconfig"
c++ -std=c++20 examples/code_form/main.cpp $(pkg-config --cflags --libs ShellTree) \
    -o "$staging/code_form_pc"
timeout 60 "$staging/code_form_pc" --show-once
# The README's sample as written: it builds against the package, shows its form and runs the loop
# until it is stopped (ending by itself would mean it never showed a window).
sed -n '/^```cpp$/,/^```$/{/^```/d;p}' README.md >"$staging/readme_sample.cpp"
c++ -std=c++20 -Wall -Wextra -Werror "$staging/readme_sample.cpp" \
    $(pkg-config --cflags --libs ShellTree) -o "$staging/readme_sample"
status=0
timeout 5 "$staging/readme_sample" || status=$?
if [ "$status" -ne 124 ]; then
    echo "test: the README's sample ended with status $status instead of running until stopped"
    exit 1
fi
# Every installed header compiles on its own: none needs a header that was not installed.
(cd "$staging/prefix/include" && find ShellTree -name '*.h' | sort |
    xargs -P "$jobs" -I{} sh -c 'echo "#include \"$1\"" |
        c++ -std=c++20 -Wall -Wextra -Werror -fsyntax-only -x c++ - $2' _ {} \
        "$(pkg-config --cflags ShellTree)")
unset PKG_CONFIG_PATH
echo "test: the examples build and run against the installed package"

cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DSHELLTREE_SANITIZE=ON -DSHELLTREE_FUZZ=ON -DSHELLTREE_BENCH=OFF
cmake --build build-san -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-san --output-on-failure -j "$jobs"
