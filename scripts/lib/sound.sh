# A private PulseAudio server whose only sink is a null one, for Wine's Core Audio to talk to.

# After start_wine_session, and before the first program that looks for audio devices.
start_sound_server() {
    need_packages pulseaudio
    # The socket is reached through a descriptor of ours: its real path may be too long for a
    # socket's address, or have a blank in it.
    local folder
    exec {folder}<"$sound_home"
    local socket=/proc/$$/fd/$folder/socket
    rm -f "$socket"

    # Without an address, it would launch a session bus that outlives us.
    DBUS_SESSION_BUS_ADDRESS=disabled: \
        HOME=$sound_home XDG_CONFIG_HOME=$sound_home PULSE_RUNTIME_PATH=$sound_home/run \
        pulseaudio -n --daemonize=no --use-pid-file=no --exit-idle-time=-1 --disable-shm=yes \
        --realtime=no --high-priority=no --log-target=stderr \
        --load='module-null-sink sink_properties=device.description=ClassroomLoudspeaker' \
        --load="module-native-protocol-unix auth-anonymous=1 auth-cookie-enabled=0 socket=$socket" \
        </dev/null >"$sound_home/server.log" 2>&1 &
    local server=$!
    session_pids+=("$server")

    until [[ -S $socket ]]; do
        kill -0 "$server" 2>/dev/null || die "PulseAudio did not start; see $sound_home/server.log"
        sleep 0.05
    done
    export PULSE_SERVER=unix:$socket
}
