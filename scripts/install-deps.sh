#!/usr/bin/env bash
# Installs the Debian packages that building, testing and benchmarking need.
# Checks what is present first, so a second run installs nothing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache clang lld python3
    # The sanitized test build: clang 16 compiles it three times faster than g++, and its library has
    # std::source_location, so log locations read as under g++
    clang-16 libclang-rt-16-dev
    qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-websockets-dev qt6-svg-dev
    libssl-dev openssl ca-certificates
    libgtest-dev libgmock-dev libbenchmark-dev
    libunwind-dev libargon2-dev zlib1g-dev
    # smtp_client tests: the real SMTP server peer, and the time zones its Date checks run under
    python3-aiosmtpd tzdata
    qt6-5compat-dev # QRegExp for the Markdown converter (markdown_core)
    # The push sender's tests: the HTTP/2 APNs stand-in, and decrypting what the server encrypts
    python3-h2 python3-cryptography
    python3-websockets  # the Web API's event stream tests: a WebSocket client over TLS
    python3-cryptography  # the voice relay tests' UDP client encrypts with AES-256-CTR
    python3-pyasn1 python3-ldap3  # the LDAP request tests decode our BER with pyasn1 against ldap3's LDAPMessage
    # storage: SQLite's C API beside Qt's driver (tracing, progress handler)
    libsqlite3-dev
    # storage tests: the sqlite3 CLI reads the database from another process
    sqlite3
    slapd ldap-utils  # the LDAP client tests run their own slapd and check it with ldapsearch
    curl  # the transport tests reach the sniffed Web API side with curl -k --http1.1
    chromium  # the Web API's page test takes a headless screenshot of the built-in welcome page
    nginx  # the HTTP server benchmark measures against nginx serving the same bytes
    libqt6gui6  # the engine's JPEG thumbnails need its plugins/imageformats/libqjpeg.so
    # desktop tests: a virtual X server and Qt's xcb platform plugin; desktop-file-validate checks autostart entries
    xvfb xauth qt6-qpa-plugins desktop-file-utils
    fonts-dejavu-core fonts-roboto fonts-noto-color-emoji  # the kit's fonts: text, the launcher's family, colour emoji
    xdotool trayer  # the launcher's desktop tests: which windows are mapped and focused, and a tray host
    libxcb1-dev  # the launcher's start-up benchmark watches the X server for its window being mapped
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
