#!/usr/bin/env bash
# Builds the demonstration program and starts it. On a machine without a display it runs the
# program under a virtual X server instead, saves a screenshot of its window (to the file given,
# build/demo-screenshot.png by default), resizes the window twice and saves a screenshot of each
# size beside it (demo-screenshot-900x650.png...), checks the layout of every screenshot and stops
# the program. SHELLTREE_BUILD names another build directory, JOBS the number of compile jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${SHELLTREE_BUILD:-build}
demo=$build/demo/shelltree_demo
check=$build/tests/demo/demo_screenshot_check
# The client sizes the window is resized to after the first screenshot.
sizes=(900x650 600x560)

# The screenshot of the window at a size.
shot_at() {
    echo "${1%.png}-$2.png"
}

# Runs inside the virtual X server: waits until the window is shown and drawn, grabs it, resizes
# it to each size and grabs it again, and ends the program.
grab() {
    local shot=$1
    "$demo" &
    local pid=$!
    local window=""
    for _ in $(seq 100); do
        window=$(xwininfo -name Form1 2>/dev/null | awk '/Window id:/ {print $4}') || true
        [[ -n "$window" ]] && xwininfo -id "$window" | grep -q IsViewable && break
        window=""
        sleep 0.1
    done
    if [[ -z "$window" ]]; then
        kill "$pid"
        echo "demo: the window did not appear" >&2
        return 1
    fi
    sleep 1 # the first paint, the tree's icons included
    import -window "$window" "$shot"
    for size in "${sizes[@]}"; do
        xdotool windowsize "$window" "${size%x*}" "${size#*x}"
        sleep 0.5 # the layout and paint at the new size
        import -window "$window" "$(shot_at "$shot" "$size")"
    done
    kill "$pid"
    wait "$pid" || true
}

if [[ "${1:-}" == --grab ]]; then
    grab "$2"
    exit
fi

scripts/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target shelltree_demo demo_screenshot_check

if [[ -n "${DISPLAY:-}" ]]; then
    exec "$demo"
fi

shot=$(realpath -m "${1:-build/demo-screenshot.png}")
xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --grab "$shot"
status=0
"$check" "$shot" || status=1
for size in "${sizes[@]}"; do
    "$check" "$(shot_at "$shot" "$size")" "$size" || status=1
done
echo "demo: no display; the window's screenshot is $shot, at other sizes $(shot_at "$shot" '*')"
exit "$status"
