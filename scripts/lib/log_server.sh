# The FTP server that receives the tests' log uploads. Ends with the Wine session.

start_log_server() {
    need_packages python3-pyftpdlib curl cabextract
    local home=$build/log_server port python
    # Debian's modules are seen only by Debian's own Python, which need not be first on PATH.
    python=$(package_file python3-minimal bin/python3)

    # The password has the characters that curl's configuration format must escape.
    export QEL_LOG_SERVER_FILES=$home/files QEL_LOG_SERVER_PASSWORD='a "b\n: #c'
    rm -rf "$home"
    mkdir -p "$QEL_LOG_SERVER_FILES"
    mkfifo "$home/port"
    "$python" "$root/standins/log_server.py" "$QEL_LOG_SERVER_FILES" uploader \
        "$QEL_LOG_SERVER_PASSWORD" </dev/null >"$home/port" 2>"$home/server.log" &
    session_pids+=($!)
    read -r port <"$home/port" || die "the FTP server did not start; see $home/server.log"
    export QEL_LOG_SERVER=127.0.0.1:$port
}
