# Shared by the scripts beside it. Each works in the project's folder and builds into build/.

cd "$(dirname "${BASH_SOURCE[0]}")/.."

game_packages=(
    g++ cmake ninja-build pkgconf
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libvorbis-dev libpng-dev libjpeg-dev libyaml-cpp-dev libglm-dev libcurl4-openssl-dev
    nlohmann-json3-dev ca-certificates libgl1-mesa-dri
    librsvg2-bin pngquant fonts-sil-andika
)
test_packages=(
    libgtest-dev libgmock-dev libcpp-httplib-dev libssl-dev openssl zlib1g-dev
    xvfb xauth xdotool x11-utils openbox faketime desktop-file-utils appstream
)

# Installs those of the given Debian packages that are missing.
need() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian. Make sure that you have the like of: $*"
        return
    fi
    local package missing=() as_root=()
    for package; do
        dpkg-query -W -f '${Status}\n' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    echo "Installing: ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# What it takes to play and to install: the game, with its content and icons, and rehearse.
play_targets=(timberkin rehearse)

# Sets up FOLDER, if it is new, to build those: without the tests.
set_up_to_play() {
    [[ -f $1/CMakeCache.txt ]] || configure "$1" -DTIMBERKIN_TESTS=OFF
}

# Builds them into FOLDER.
build_to_play() {
    set_up_to_play "$1"
    cmake --build "$1" --parallel "$(nproc)" --target "${play_targets[@]}"
}

# usage: configure FOLDER [CMAKE OPTION]...
configure() {
    local folder=$1 generator=(-G Ninja)
    shift
    [[ ! -f $folder/CMakeCache.txt ]] || generator=()
    cmake -S . -B "$folder" "${generator[@]}" --log-level=WARNING "$@"
}
