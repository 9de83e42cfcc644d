#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds Sondrix, then runs it or its tests.
#   ./sondrix.sh run    build and start the program with the sample project
#   ./sondrix.sh test   build and run every test
#   ./sondrix.sh build  build only
set -euo pipefail
cd "$(dirname "$0")"

BUILD_DIR=${SONDRIX_BUILD_DIR:-build}
PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev libgl-dev libgtest-dev
          fonts-liberation2 xvfb xauth poppler-utils)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

build() {
    install_missing
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$BUILD_DIR" --parallel
}

case "${1:-}" in
    run)
        build
        sample="$BUILD_DIR/bin/samples/sample.sdx"
        args=()
        [[ -f $sample ]] && args+=("$(realpath "$sample")")
        if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
            echo "No display: starting on a virtual one (xvfb-run)."
            exec xvfb-run -a "$BUILD_DIR/bin/sondrix" "${args[@]}"
        fi
        exec "$BUILD_DIR/bin/sondrix" "${args[@]}"
        ;;
    test)
        build
        # A test that hangs fails after five minutes instead of holding the run.
        ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" --timeout 300
        ;;
    build)
        build
        ;;
    *)
        echo "usage: $0 run|test|build" >&2
        exit 2
        ;;
esac
