#!/usr/bin/env bash
# Set-up, build, run and test of Kritzelhafen on Debian 12 (run as root for the package install).
#   ./kritzelhafen.sh run       install what is missing, build the program, make the sample store, start it
#   ./kritzelhafen.sh test      install what is missing, build everything, run the whole test suite
#   ./kritzelhafen.sh fehlende  name the packages still missing (none: exit status 0); installs nothing
set -euo pipefail
cd "$(dirname "$0")"
top=$(pwd)
build=${KH_BUILD:-$top/build}

# Real package names only: a virtual one (libqt6svg6-dev, say) is never reported installed and would send
# every call to apt-get.
pakete=(cmake ninja-build lld g++ ccache pkg-config qt6-base-dev qt6-svg-dev libgl-dev
        libsdl2-dev libsndfile1-dev libespeak-ng-dev espeak-ng-data libarchive-dev zlib1g-dev
        fonts-noto-color-emoji fonts-sil-andika fonts-dancingscript fonts-leckerli-one fonts-eurofurence fonts-kaushanscript fonts-urw-base35 hershey-fonts-data libgif-dev xvfb xauth
        desktop-file-utils dpkg-dev lintian)

# Prints the listed packages that are not installed, one a line.
fehlende() {
    local installiert
    installiert=$(dpkg-query -W -f='${Package} ${Status}\n' "${pakete[@]}" 2>/dev/null || true)
    local p
    for p in "${pakete[@]}"; do
        grep -qxF "$p install ok installed" <<<"$installiert" || echo "$p"
    done
}

installieren() {
    local fehlt
    mapfile -t fehlt < <(fehlende)
    [ ${#fehlt[@]} -gt 0 ] || return 0
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${fehlt[@]}"
}

# Configures a new build folder once (Ninja, when it is there); after that the build itself notices
# changed CMake files. Builds the targets named, or everything.
bauen() {
    if [ ! -f "$build/CMakeCache.txt" ]; then
        local gen=()
        command -v ninja >/dev/null && gen=(-G Ninja)
        cmake -S "$top" -B "$build" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    fi
    local ziele=()
    [ $# -eq 0 ] || ziele=(--target "$@")
    cmake --build "$build" -j"$(nproc)" "${ziele[@]}"
}

case "${1:-}" in
run)
    installieren
    # The program and the store generator only; the tests are built by the test command.
    bauen kritzelhafen kh_datagen
    store=${KH_STORE:-$top/store}
    # The program finds its store through the registry value; keep ours beside the build.
    export KRITZELHAFEN_REGISTRY=${KRITZELHAFEN_REGISTRY:-$build/registry.ini}
    # The generator writes the full store and the registry value that points at it.
    if [ ! -f "$store/.vollstaendig" ] || ! grep -q 'Datenablage=' "$KRITZELHAFEN_REGISTRY" 2>/dev/null; then
        QT_QPA_PLATFORM=offscreen "$build/tools/kh_datagen" --out "$store" --registry "$KRITZELHAFEN_REGISTRY"
        touch "$store/.vollstaendig"
    fi
    exec "$build/src/kritzelhafen"
    ;;
test)
    installieren
    bauen
    cd "$build"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 600
    ;;
fehlende)
    fehlt=$(fehlende)
    [ -z "$fehlt" ] || { echo "$fehlt"; exit 1; }
    ;;
*)
    echo "usage: $0 run|test|fehlende" >&2
    exit 2
    ;;
esac
