# Shared by scripts/run and scripts/test: installs what the build needs and configures and builds a preset.

HUSHLATTICE_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-qpa-plugins libgl-dev libgtest-dev libgmock-dev libbenchmark-dev libsodium-dev libzxcvbn-dev nlohmann-json3-dev fonts-liberation time
    # The Debian packages (cpack's dependency search), the checks of their manual pages and completion, lintian's
    # verdict on them and the validation of the desktop program's AppStream metadata.
    dpkg-dev file groff-base bash-completion lintian appstream
    # The page: emscripten compiles it, Debian's libsodium source is unpacked with dpkg-source (dpkg-dev), and
    # its tests drive chromium from node with the npm packages in web/package-lock.json (see web_pass).
    emscripten chromium
    # The locales that the tool's locale tests name (see generate_locales).
    locales
    # The windows' placement tests run on an X server of their own under a window manager that frames windows.
    xvfb openbox)
# For the libFuzzer targets; scripts/test skips the fuzz pass where they cannot be had.
HUSHLATTICE_FUZZ_PACKAGES=(clang libclang-rt-dev)

die() {
    echo "error: $*" >&2
    exit 1
}

# Installs the Debian packages in the arguments that are not installed yet.
install_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    command -v apt-get >/dev/null || die "missing packages (${missing[*]}) and no apt-get to install them"
    [ "$(id -u)" -eq 0 ] || die "missing packages (${missing[*]}): run as root, or install them first"
    echo "Installing ${missing[*]}"
    apt-get update -qq || die "apt-get update failed"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null ||
        die "could not install ${missing[*]}"
}

# The locales that the tests run the tool under; a fresh machine has none but C.
HUSHLATTICE_LOCALES=(en_US.UTF-8 de_DE.UTF-8)

# Generates the locales in HUSHLATTICE_LOCALES that are not there yet.
generate_locales() {
    local missing=()
    local name
    for name in "${HUSHLATTICE_LOCALES[@]}"; do
        # locale -a spells UTF-8 as utf8.
        locale -a 2>/dev/null | grep -qx "${name%.UTF-8}.utf8" || missing+=("$name")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    [ "$(id -u)" -eq 0 ] || die "missing locales (${missing[*]}): run as root, or generate them first"
    echo "Generating the locales ${missing[*]}"
    for name in "${missing[@]}"; do
        grep -qx "$name UTF-8" /etc/locale.gen 2>/dev/null || echo "$name UTF-8" >>/etc/locale.gen
    done
    locale-gen >/dev/null || die "could not generate the locales ${missing[*]}"
}

# Configures and builds one preset of CMakePresets.json; further arguments go to the configure step.
build_preset() {
    local preset=$1
    shift
    cmake --preset "$preset" "$@" >/dev/null || die "configuring the $preset build failed"
    cmake --build --preset "$preset" || die "the $preset build failed"
}

# Builds hushlattice.html and installs what its browser tests need.
web_pass() {
    echo "== web build"
    # A machine whose node came from elsewhere has its npm with it, and Debian's npm would conflict with that node.
    command -v npm >/dev/null || install_packages nodejs npm
    cmake --workflow --preset web || die "the web build failed"
    npm ci --prefix web --no-audit --no-fund >/dev/null || die "could not install the browser tests' npm packages"
}

# Builds the fuzz targets and has ctest run each for the given seconds over its seeds.
fuzz_pass() {
    echo "== fuzz build"
    build_preset fuzz -DHUSHLATTICE_FUZZ_SECONDS="$1"
    echo "== fuzz pass, ${1}s a target"
    ctest --preset fuzz
}

# Installs the fuzzing toolchain where possible and answers whether clang can link a libFuzzer target.
fuzzing_available() {
    (install_packages "${HUSHLATTICE_FUZZ_PACKAGES[@]}") >/dev/null 2>&1 || true
    command -v clang++ >/dev/null || return 1
    local probe
    probe=$(mktemp -d)
    echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' >"$probe/probe.cpp"
    clang++ -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1
    local found=$?
    rm -rf "$probe"
    return $found
}
