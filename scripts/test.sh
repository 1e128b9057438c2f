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

# The package as other programs use it, of each kind: static (the build above) and shared (a
# Debug build of the libraries alone, so its files carry the debug postfix). Each is installed
# into a prefix of its own, not used from the build tree; against it the examples are built
# through CMake and run (--show-once: each ends as soon as its window is shown), one example and
# the README's samples are built through pkg-config, and the consumer tests of tests/package
# (programs of other people's, and checks of the installed headers and libraries) are built and
# run.
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
cmake -S . -B build-shared -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_SHARED_LIBS=ON \
    -DSHELLTREE_TESTS=OFF -DSHELLTREE_DEMO=OFF
cmake --build build-shared -j "$jobs"

# Runs a program under a virtual X server until a viewable window of the title given, at least
# 100 pixels wide and high, appears, then stops it; fails when none appears or the program ends
# first.
shows_window() {
    xvfb-run -a env QT_QPA_PLATFORM=xcb sh -c '
        "$1" & pid=$!
        for _ in $(seq 100); do
            info=$(xwininfo -name "$2" 2>/dev/null) || info=""
            if echo "$info" | grep -q "Map State: IsViewable" &&
                [ "$(echo "$info" | awk "/Width:/ { print \$2 }")" -ge 100 ] &&
                [ "$(echo "$info" | awk "/Height:/ { print \$2 }")" -ge 100 ]; then
                kill $pid
                exit 0
            fi
            kill -0 $pid 2>/dev/null || break
            sleep 0.1
        done
        kill $pid 2>/dev/null
        exit 1' _ "$1" "$2"
}

# The C++ code samples of the README, each a program of its own, built as written through
# pkg-config (the widget's module for one that includes the widget) and shown.
readme_samples() {
    local prefix=$1 out=$2
    awk -v out="$out/readme_sample_" '/^```cpp$/ { n++; file = out n ".cpp"; next }
        /^```$/ { file = ""; next } file { print > file }' README.md
    for sample in "$out"/readme_sample_*.cpp; do
        local module=ShellTree
        grep -q 'ShellTree/ShellTreeWidget.h' "$sample" && module=ShellTreeWidget
        c++ -std=c++20 -Wall -Wextra -Werror "$sample" $(pkg-config --cflags --libs "$module") \
            -Wl,-rpath,"$prefix/lib" -o "${sample%.cpp}"
        if ! shows_window "${sample%.cpp}" "Shell tree"; then
            echo "test: the README's sample $(basename "$sample") shows no window"
            exit 1
        fi
    done
}

check_package() {
    local kind=$1 build=$2
    local prefix=$staging/$kind
    cmake --install "$build" --prefix "$prefix"
    cmake -S examples -B "$staging/examples-$kind" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_CXX_FLAGS="-Wall -Wextra -Werror"
    cmake --build "$staging/examples-$kind" -j "$jobs"
    for example in code_form resource_form qt_widget; do
        timeout 60 "$staging/examples-$kind/$example/$example" --show-once
    done
    export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
    c++ -std=c++20 examples/code_form/main.cpp $(pkg-config --cflags --libs ShellTree) \
        -Wl,-rpath,"$prefix/lib" -o "$staging/code_form_pc_$kind"
    timeout 60 "$staging/code_form_pc_$kind" --show-once
    mkdir -p "$staging/readme-$kind"
    readme_samples "$prefix" "$staging/readme-$kind"
    unset PKG_CONFIG_PATH
    cmake -S tests/package -B "$staging/package-$kind" -G Ninja -DCMAKE_PREFIX_PATH="$prefix"
    cmake --build "$staging/package-$kind" -j "$jobs"
    ctest --test-dir "$staging/package-$kind" --output-on-failure -j "$jobs"
    echo "test: the $kind package builds and runs other people's programs"
}
check_package static build
check_package shared build-shared

# A project of someone else's that builds the control inside itself (add_subdirectory).
cmake -S tests/subproject -B "$staging/subproject" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$staging/subproject" -j "$jobs"
timeout 60 "$staging/subproject/parent_program"
echo "test: the control builds inside another project"

cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DSHELLTREE_SANITIZE=ON -DSHELLTREE_FUZZ=ON -DSHELLTREE_BENCH=OFF
cmake --build build-san -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-san --output-on-failure -j "$jobs"
