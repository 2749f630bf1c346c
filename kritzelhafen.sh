#!/usr/bin/env bash
# Set-up, build, run and test of Kritzelhafen on Debian 12 (run as root for the package install).
#   ./kritzelhafen.sh run    install what is missing, build, make the sample store, start the program
#   ./kritzelhafen.sh test   install what is missing, build, run the whole test suite
set -euo pipefail
cd "$(dirname "$0")"
top=$(pwd)
build=${KH_BUILD:-$top/build}

pakete=(cmake g++ ccache pkg-config qt6-base-dev qt6-svg-dev libqt6svg6-dev libgl-dev
        libsdl2-dev libsndfile1-dev libespeak-ng-dev espeak-ng-data libarchive-dev zlib1g-dev
        fonts-noto-color-emoji fonts-sil-andika fonts-dancingscript fonts-leckerli-one fonts-eurofurence fonts-kaushanscript fonts-urw-base35 hershey-fonts-data libgif-dev xvfb xauth)

installieren() {
    local fehlt=()
    for p in "${pakete[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || fehlt+=("$p")
    done
    if [ ${#fehlt[@]} -gt 0 ]; then
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo=sudo
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${fehlt[@]}"
    fi
}

bauen() {
    cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j"$(nproc)"
}

case "${1:-}" in
run)
    installieren
    bauen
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
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
