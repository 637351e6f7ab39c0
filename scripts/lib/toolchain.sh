# The compilers and the dependencies' sources.

# Debian ships no MinGW builds of these two, so we compile its sources of them.
fetch_dependency_sources() {
    step "Fetching the sources of jsoncpp and tinyxml2"
    apt_get_from deb-src bookworm source --download-only libjsoncpp tinyxml2
    mkdir jsoncpp tinyxml2
    tar -x --strip-components=1 -C jsoncpp -f libjsoncpp_*.orig.tar.*z
    tar -x --strip-components=1 -C tinyxml2 -f tinyxml2_*.orig.tar.*z
    rm libjsoncpp_* tinyxml2_*
}

prepare_toolchain() {
    need_packages g++-mingw-w64-i686-posix lld cmake ninja-build libeasyloggingpp-dev googletest \
        xz-utils
    make_once "$build/deps" fetch_dependency_sources
}

# build_preset PRESET TARGET...
build_preset() {
    local preset=$1
    shift
    step "Building $* ($preset)"
    (
        cd "$root"
        cmake --preset "$preset" --log-level=WARNING >/dev/null
        cmake --build --preset "$preset" --target "$@" </dev/null >&2
    )
}
