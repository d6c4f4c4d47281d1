"""A client of the HTTP server tests: writes each given piece as a TLS record (or TCP segment) of its own, then
reads what the server sends and prints it on stdout.

Input on stdin, one JSON object: {"port": n, "tls": bool, "pieces": [base64...], "responses": n,
"close_after": n, "read": bool}. It reads until the server closes, until it holds "responses" whole answers
(Content-Length framed), or until it has "close_after" bytes, when it resets the connection. With "read" false it
reads nothing and waits for stdin's end.
"""
import base64
import json
import socket
import ssl
import struct
import sys


def complete_responses(data):
    count = 0
    offset = 0
    while True:
        end = data.find(b"\r\n\r\n", offset)
        if end < 0:
            return count
        length = 0
        for line in data[offset:end].split(b"\r\n")[1:]:
            name, _, value = line.partition(b":")
            if name.strip().lower() == b"content-length":
                length = int(value.strip())
        if len(data) < end + 4 + length:
            return count
        offset = end + 4 + length
        count += 1


def main():
    request = json.loads(sys.stdin.readline())
    raw = socket.create_connection(("127.0.0.1", request["port"]), timeout=30)
    raw.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    connection = raw
    if request.get("tls", True):
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
        context.check_hostname = False
        context.verify_mode = ssl.CERT_NONE
        connection = context.wrap_socket(raw)
    try:
        for piece in request["pieces"]:
            connection.sendall(base64.b64decode(piece))
    except OSError:
        pass
    if not request.get("read", True):
        sys.stdin.read()
        return
    wanted = request.get("responses", 0)
    close_after = request.get("close_after", -1)
    received = b""
    try:
        while True:
            chunk = connection.recv(65536)
            if not chunk:
                break
            received += chunk
            if wanted and complete_responses(received) >= wanted:
                break
            if 0 <= close_after <= len(received):
                raw.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                break
    except (OSError, ssl.SSLError):
        pass
    raw.close()
    sys.stdout.buffer.write(received)


main()
