# Sourced by every script: where things are, and how Debian packages are obtained.

set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$root/build

step() { printf '==> %s\n' "$*" >&2; }

die() {
    printf 'error: %s\n' "$*" >&2
    exit 1
}

as_root() {
    if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

# need_packages PACKAGE...: installs those that are missing.
need_packages() {
    local package missing=()
    for package; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    step "Installing ${missing[*]}"
    [[ ${missing[*]} != *:i386* ]] || as_root dpkg --add-architecture i386
    # An unrelated repository that cannot be reached must not stop us; the install tells.
    as_root apt-get update -qq </dev/null >&2 || true
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        -o DPkg::Lock::Timeout=600 "${missing[@]}" </dev/null >&2
}

debian_mirror() {
    apt-get indextargets --no-release-info --format '$(RELEASE) $(REPO_URI)' |
        awk '$1 == "bookworm" && !found { print $2; found = 1 }'
}

# apt_get_from deb|deb-src SUITE ARGUMENT...: runs apt-get, in the current folder, against one
# suite of the machine's Debian mirror. The machine's own source lists are left alone.
apt_get_from() {
    local kind=$1 suite=$2 state=$PWD/apt mirror
    shift 2
    mirror=$(debian_mirror)
    [[ $mirror ]] || die "no Debian 12 (bookworm) mirror is configured on this machine"

    mkdir -p "$state"/{sources,lists/partial,cache}
    printf '%s [arch=%s signed-by=%s] %s %s main\n' "$kind" "$(dpkg --print-architecture)" \
        /usr/share/keyrings/debian-archive-keyring.gpg "$mirror" "$suite" >"$state/sources/only.list"
    local options=(-qq -o Dir::Etc::SourceList=- -o "Dir::Etc::SourceParts=$state/sources"
        -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache"
        -o "APT::Sandbox::User=$(id -un)" -o Acquire::Retries=3)
    apt-get "${options[@]}" update </dev/null >&2
    apt-get "${options[@]}" "$@" </dev/null >&2
    rm -rf "$state"
}

# make_once FOLDER FUNCTION: unless FOLDER exists, has FUNCTION fill it. The folder appears only
# when it is complete, so an interrupted run is simply repeated.
make_once() {
    [[ ! -d $1 ]] || return 0
    rm -rf "$1.partial"
    mkdir -p "$1.partial"
    (
        cd "$1.partial"
        "$2"
    )
    mv "$1.partial" "$1"
}
