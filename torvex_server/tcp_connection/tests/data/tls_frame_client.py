#!/usr/bin/env python3
"""A TLS client of the server's framed stream that frames the bytes itself, driven line by line.

Commands on stdin (hex is the message bytes a frame carries):
  frame HEX [HEX...]   the frames back to back in one write (one TLS record while small)
  bytewise HEX         the frame one byte per write, so one TLS record per byte
  badsum HEX           the frame with its checksum off by one
  header LENGTH        a frame header declaring LENGTH data bytes, without data
  raw HEX              the bytes as they are
  read                 start reading (after --paused)
Lines on stdout: "ready" after the TLS handshake, "frame HEX" for each frame received (up to 65536 data bytes),
"frame-size N" for a larger one, "error TEXT" for a broken frame, "closed" when the server ends the connection.
"""

import argparse
import os
import select
import socket
import ssl
import struct
import sys

SIGNATURE = b"MBQRZDF:"
HEADER_SIZE = 16
PRINTED_LIMIT = 65536


def checksum(data):
    h = 0
    for byte in data:
        h = (h * 31 + (byte - 256 if byte > 127 else byte)) & 0xFFFFFFFF
    return h - 0x100000000 if h & 0x80000000 else h


def frame(data, length=None, check=None):
    return (SIGNATURE + struct.pack("<ii", len(data) if length is None else length,
                                    checksum(data) if check is None else check) + data)


def out(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


class FrameParser:
    def __init__(self):
        self.buffer = bytearray()

    def feed(self, data):
        self.buffer += data
        while len(self.buffer) >= HEADER_SIZE:
            if self.buffer[:8] != SIGNATURE:
                out("error signature")
                self.buffer.clear()
                return
            length, check = struct.unpack_from("<ii", self.buffer, 8)
            if len(self.buffer) < HEADER_SIZE + length:
                return
            data = bytes(self.buffer[HEADER_SIZE:HEADER_SIZE + length])
            del self.buffer[:HEADER_SIZE + length]
            if length > PRINTED_LIMIT:
                out("frame-size %d" % length)
            elif checksum(data) != check:
                out("error checksum")
            else:
                out("frame " + data.hex())


def send_all(tls, data):
    tls.setblocking(True)
    try:
        tls.sendall(data)
    finally:
        tls.setblocking(False)


def run_command(tls, words):
    name, arguments = words[0], words[1:]
    if name == "frame":
        send_all(tls, b"".join(frame(bytes.fromhex(a)) for a in arguments))
    elif name == "bytewise":
        for byte in frame(bytes.fromhex(arguments[0])):
            send_all(tls, bytes([byte]))
    elif name == "badsum":
        data = bytes.fromhex(arguments[0])
        send_all(tls, frame(data, check=((checksum(data) + 1 + 0x80000000) % 0x100000000) - 0x80000000))
    elif name == "header":
        send_all(tls, SIGNATURE + struct.pack("<ii", int(arguments[0]), 0))
    elif name == "raw":
        send_all(tls, bytes.fromhex(arguments[0]) if arguments else b"")
    else:
        out("error command " + name)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("port", type=int)
    parser.add_argument("--receive-buffer", type=int, default=0)
    parser.add_argument("--paused", action="store_true")
    args = parser.parse_args()

    raw = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    if args.receive_buffer:
        raw.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, args.receive_buffer)
    raw.connect(("127.0.0.1", args.port))
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
    context.check_hostname = False
    context.verify_mode = ssl.CERT_NONE
    tls = context.wrap_socket(raw)
    tls.setblocking(False)
    out("ready")

    reading = not args.paused
    frames = FrameParser()
    pending_input = b""
    stdin_open = True
    while stdin_open or reading:
        watched = ([0] if stdin_open else []) + ([tls] if reading else [])
        readable = [tls] if reading and tls.pending() else select.select(watched, [], [])[0]
        if tls in readable:
            try:
                data = tls.recv(262144)
            except ssl.SSLWantReadError:
                data = None
            except (OSError, ssl.SSLError):
                data = b""
            if data == b"":
                out("closed")
                return
            if data:
                frames.feed(data)
        if 0 in readable:
            chunk = os.read(0, 1 << 20)
            if not chunk:
                stdin_open = False
                continue
            pending_input += chunk
            while b"\n" in pending_input:
                line, pending_input = pending_input.split(b"\n", 1)
                words = line.decode().split()
                if not words:
                    continue
                if words[0] == "read":
                    reading = True
                    continue
                try:
                    run_command(tls, words)
                except (OSError, ssl.SSLError):
                    out("closed")
                    return


if __name__ == "__main__":
    main()
