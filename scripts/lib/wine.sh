# A private Wine installation, prefix and display, all under build/wine.

wine_home=$build/wine
wine_bin=$wine_home/runtime/lib/wine
sound_home=$wine_home/sound

# Seconds for each step of the start. The slowest, a new prefix under the emulator, takes about 15.
start_limit=300

# package_file PACKAGE NAME: where an installed package keeps a file or folder.
package_file() { dpkg -L "$1" | grep -E "/$2\$" | grep -v /doc/ | sed -n 1p; }

# Wine starts every process through the "wine-preloader" beside its loader, if there is one. On a
# kernel without a 32-bit mode that is our way in for QEMU. Debian 12's own QEMU spins for ever
# under Wine; the backported one does not.
add_emulator() {
    step "This kernel runs no 32-bit programs: fetching QEMU"
    apt_get_from deb bookworm-backports download qemu-user
    dpkg-deb -x qemu-user_*.deb package
    mv package/usr/bin/qemu-i386 lib/wine/
    rm -r package qemu-user_*.deb
    printf '#!/bin/sh\nexec "${0%%/*}/qemu-i386" "$@"\n' >lib/wine/wine-preloader
    chmod +x lib/wine/wine-preloader
}

make_wine_runtime() {
    mkdir -p lib/wine share
    # A copy, because the loader looks for everything else relative to its real location.
    cp "$(package_file wine32:i386 wine/wine)" lib/wine/wine
    ln -s "$(package_file wine64 wineserver64)" lib/wine/wineserver
    ln -s "$(package_file libwine:i386 lib/i386-linux-gnu)" lib/i386-linux-gnu
    ln -s "$(package_file libwine:i386 share/wine)" share/wine
    lib/wine/wine --version >/dev/null 2>&1 || add_emulator
}

is_emulated() { [[ -e $wine_bin/wine-preloader ]]; }

wine_command() {
    wine=("$wine_bin/wine")
    ! is_emulated || wine=("$wine_bin/wine-preloader" "${wine[@]}")
}

# Processes that end with the session.
session_pids=()

# All that the session has started, by the mark in their environment. Wine's processes leave their
# parent and its process group, and wineserver does not know one that hangs before it has reported.
marked_processes() {
    grep -lsxzF "QEL_WINE_SESSION=$QEL_WINE_SESSION" /proc/[0-9]*/environ | cut -d/ -f3 || true
}

stop_wine_session() {
    trap '' INT                # A second Ctrl-C must not leave the job half done.
    export -n QEL_WINE_SESSION # Or the search would find itself.
    "$wine_bin/wineserver" -k 2>/dev/null || true
    kill "${session_pids[@]}" 2>/dev/null || true

    local left patience=$((SECONDS + 5))
    while left=$(marked_processes) && [[ $left ]]; do
        ((SECONDS < patience)) || kill -KILL $left 2>/dev/null || true
        sleep 0.05
    done
    wait "${session_pids[@]}" 2>/dev/null || true
}

start_display() {
    local ready=$wine_home/display.$$ number
    mkfifo "$ready"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset \
        3>"$ready" </dev/null >"$wine_home/display.log" 2>&1 &
    session_pids+=($!)
    read -r -t "$start_limit" number <"$ready" ||
        die "Xvfb did not start; see $wine_home/display.log"
    rm "$ready"
    export DISPLAY=:$number
}

# Keeps Wine from the machine's sound cards and sound server, and from starting a server itself.
isolate_sound() {
    mkdir -p "$sound_home"
    printf 'autospawn = no\n' >"$sound_home/client.conf"
    export PULSE_CLIENTCONFIG=$sound_home/client.conf PULSE_COOKIE=$sound_home/cookie
    export PULSE_SERVER=unix:/dev/null
    WINEDLLOVERRIDES+=';winealsa.drv,wineoss.drv='
}

# boot_step COMMAND...: runs it, and ends the script if it hangs.
boot_step() {
    local status=0
    # Redirected, or Wine's background processes would keep the first program's output pipe open.
    # Behind `wait`, because the shell would put off Ctrl-C until a hung command had ended.
    timeout --foreground --signal=KILL "$start_limit" "$@" </dev/null >>"$wine_home/boot.log" 2>&1 &
    wait $! || status=$?
    ((status != 128 + 9)) ||
        die "Wine did not start within $start_limit seconds; see $wine_home/boot.log"
    return "$status"
}

# Starts the display and Wine's background processes, and ends them when the script exits.
start_wine_session() {
    need_packages wine32:i386 wine64 xvfb
    make_once "$wine_home/runtime" make_wine_runtime
    wine_command

    export WINEARCH=win32 WINEPREFIX=$wine_home/prefix WINEDEBUG=${WINEDEBUG:--all}
    export WINEDLLOVERRIDES='mscoree,mshtml,winedbg.exe,winemenubuilder.exe='
    # Wine takes its file-name encoding and its ANSI code page from the locale.
    export LC_ALL=C.UTF-8
    export QEL_WINE_SESSION=$$.$SRANDOM
    isolate_sound
    trap stop_wine_session EXIT
    start_display

    step "Starting Wine"
    # Wine never finishes a prefix whose making was cut short.
    [[ -e $WINEPREFIX/complete ]] || rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    : >"$wine_home/boot.log"
    boot_step "$wine_bin/wineserver" -p || true # Fails when one is running already.
    # Without HOME, the prefix gets user folders of its own instead of links to the real ones.
    boot_step env -u HOME "${wine[@]}" wineboot &&
        # The display has no window manager. Wine would wait two seconds for one whenever a window
        # closes.
        boot_step "${wine[@]}" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f ||
        die "Wine did not start; see $wine_home/boot.log"
    touch "$WINEPREFIX/complete"
}
