#!/usr/bin/env python3
"""A control server on 127.0.0.1 for the control link's tests.

Accepts connections (TLS with --cert/--key, plain TCP that never answers a handshake with --plain), reports on
stdout one JSON object per line, and obeys one JSON command per line on stdin, always for the latest connection:
  {"op": "send", "data": "<hex>"}   send the bytes as one frame
  {"op": "raw", "data": "<hex>"}    send the bytes as they are
  {"op": "close"}                   close the connection in order
  {"op": "reset"}                   abort the connection (RST)
A connection that gets no command stays silent. Reports: listening (port), connected (id), first (id, data: hex of the
first bytes received), frame (id, data: hex), junk (id, data: hex, bytes before a signature), closed (id),
tls_error (id, error).
"""
import argparse
import json
import socket
import ssl
import struct
import sys
import threading

SIGNATURE = b"MBQRZDF:"
lock = threading.Lock()
connections = {}
latest = [0]


def report(**event):
    with lock:
        sys.stdout.write(json.dumps(event) + "\n")
        sys.stdout.flush()


def checksum(data):
    h = 0
    for b in data:
        signed = b - 256 if b > 127 else b
        h = (h * 31 + signed) & 0xFFFFFFFF
    return h - (1 << 32) if h & 0x80000000 else h


def frame(data):
    return SIGNATURE + struct.pack("<ii", len(data), checksum(data)) + data


def serve(conn_id, sock):
    buffer = b""
    first_reported = False
    try:
        while True:
            chunk = sock.recv(65536)
            if not chunk:
                break
            if not first_reported:
                first_reported = True
                report(event="first", id=conn_id, data=chunk[:16].hex())
            buffer += chunk
            while True:
                start = buffer.find(SIGNATURE)
                if start < 0:
                    break
                if start > 0:
                    report(event="junk", id=conn_id, data=buffer[:start].hex())
                    buffer = buffer[start:]
                if len(buffer) < 16:
                    break
                length, check = struct.unpack("<ii", buffer[8:16])
                if len(buffer) < 16 + length:
                    break
                data = buffer[16:16 + length]
                buffer = buffer[16 + length:]
                report(event="frame", id=conn_id, data=data.hex(), good=checksum(data) == check)
    except (OSError, ssl.SSLError) as error:
        report(event="error", id=conn_id, error=str(error))
    report(event="closed", id=conn_id)


def accept_loop(listener, context):
    next_id = 1
    while True:
        raw, _ = listener.accept()
        conn_id = next_id
        next_id += 1
        report(event="connected", id=conn_id)
        if context is None:
            with lock:
                connections[conn_id] = raw
                latest[0] = conn_id
            threading.Thread(target=serve, args=(conn_id, raw), daemon=True).start()
            continue
        try:
            sock = context.wrap_socket(raw, server_side=True)
        except (OSError, ssl.SSLError) as error:
            report(event="tls_error", id=conn_id, error=str(error))
            raw.close()
            continue
        with lock:
            connections[conn_id] = sock
            latest[0] = conn_id
        threading.Thread(target=serve, args=(conn_id, sock), daemon=True).start()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--plain", action="store_true")
    args = parser.parse_args()
    context = None
    if not args.plain:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    threading.Thread(target=accept_loop, args=(listener, context), daemon=True).start()
    report(event="listening", port=listener.getsockname()[1])
    for line in sys.stdin:
        command = json.loads(line)
        with lock:
            sock = connections.get(latest[0])
        if sock is None:
            report(event="no_connection", op=command["op"])
            continue
        try:
            if command["op"] == "send":
                sock.sendall(frame(bytes.fromhex(command["data"])))
            elif command["op"] == "raw":
                sock.sendall(bytes.fromhex(command["data"]))
            elif command["op"] == "close":
                sock.shutdown(socket.SHUT_RDWR)
                sock.close()
            elif command["op"] == "reset":
                sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                sock.close()
        except (OSError, ssl.SSLError) as error:
            report(event="error", id=latest[0], error=str(error))
        report(event="done", op=command["op"])


if __name__ == "__main__":
    main()
