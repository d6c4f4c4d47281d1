#!/usr/bin/env python3
"""Many TLS clients of the server's framed stream in one process, for the connection benchmarks.

Started as: idle_tls_clients.py PORT PING_HEX. Every connection sends the ping frame every 10 seconds, below the
server's silence limit, and whatever the server sends is read and dropped.
Commands on stdin, one a line (hex is the message bytes a frame carries):
  open N HANDSHAKE_HEX|- LOGIN_HEX|-   opens N more connections one after another: the TLS handshake, then the
                                       handshake request and the login, each waiting for its first answer; prints
                                       "opened TOTAL MEDIAN_MS P95_MS" (the handshake request to its answer)
  request I TYPE HEX                   sends the frame on connection I and prints "answer HEX" of the first frame
                                       back whose message type (4 hex digits, little-endian) is TYPE
  pingpong A B COUNT TYPE HEX          COUNT rounds: the frame from A, then from B, each time waiting until both
                                       got a frame of TYPE; prints "done SECONDS"
  fanout I COUNT TYPE HEX              COUNT times: the frame from I, waiting until every connection got a frame
                                       of TYPE; prints "fanout MEDIAN_MS P95_MS" over the deliveries
  quit                                 closes every connection and ends
"""

import os
import select
import socket
import ssl
import struct
import sys
import time

# The framing of the transport tests' client.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "../../torvex_server/tcp_connection/tests/data"))
from tls_frame_client import HEADER_SIZE, frame  # noqa: E402

PING_INTERVAL_SECONDS = 10.0


def read_frame(tls):
    """Blocks until one whole frame has come; returns its data."""
    buffer = b""
    while True:
        if len(buffer) >= HEADER_SIZE:
            length = struct.unpack_from("<i", buffer, 8)[0]
            if len(buffer) >= HEADER_SIZE + length:
                return buffer[HEADER_SIZE:HEADER_SIZE + length]
        chunk = tls.recv(65536)
        if not chunk:
            raise ConnectionError("closed")
        buffer += chunk


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))] if ordered else 0.0


class Clients:
    def __init__(self, port, ping):
        self.port = port
        self.ping = frame(ping)
        self.context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
        self.context.check_hostname = False
        self.context.verify_mode = ssl.CERT_NONE
        self.connections = []
        self.buffers = {}
        self.latencies = []
        self.next_ping = time.monotonic() + PING_INTERVAL_SECONDS

    def open(self, count, handshake, login):
        for _ in range(count):
            raw = socket.create_connection(("127.0.0.1", self.port))
            raw.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            tls = self.context.wrap_socket(raw)
            if handshake != "-":
                started = time.monotonic()
                tls.sendall(frame(bytes.fromhex(handshake)))
                read_frame(tls)
                self.latencies.append((time.monotonic() - started) * 1000.0)
            if login != "-":
                tls.sendall(frame(bytes.fromhex(login)))
                read_frame(tls)
            tls.setblocking(False)
            self.connections.append(tls)
            self.buffers[tls] = bytearray()
            self.keep_alive()
        print("opened %d %.3f %.3f" % (len(self.connections), percentile(self.latencies, 0.5),
                                       percentile(self.latencies, 0.95)), flush=True)

    def keep_alive(self):
        if time.monotonic() < self.next_ping:
            return
        self.next_ping += PING_INTERVAL_SECONDS
        for tls in self.connections:
            tls.setblocking(True)
            tls.sendall(self.ping)
            tls.setblocking(False)
        self.drain()

    def drain(self):
        for tls in select.select(self.connections, [], [], 0)[0]:
            try:
                self.receive(tls)
            except (OSError, ssl.SSLError):
                self.connections.remove(tls)
                del self.buffers[tls]
                continue
            self.take_frame(tls, None)

    @staticmethod
    def send(tls, data):
        tls.setblocking(True)
        tls.sendall(data)
        tls.setblocking(False)

    def take_frame(self, tls, message_type):
        """The next frame of the type that the connection holds already, or None; frames of other types go."""
        buffer = self.buffers[tls]
        while len(buffer) >= HEADER_SIZE:
            length = struct.unpack_from("<i", buffer, 8)[0]
            if len(buffer) < HEADER_SIZE + length:
                return None
            data = bytes(buffer[HEADER_SIZE:HEADER_SIZE + length])
            del buffer[:HEADER_SIZE + length]
            if data[:2] == message_type:
                return data
        return None

    def receive(self, tls):
        try:
            while True:
                chunk = tls.recv(65536)
                if not chunk:
                    raise ConnectionError("closed")
                self.buffers[tls] += chunk
        except (ssl.SSLWantReadError, BlockingIOError):
            pass

    def await_frames(self, waiting, message_type, started=None, delays=None):
        """Until each connection of the list got a frame of the type; their delays from started go to delays."""
        waiting = set(waiting)
        found = None
        ready = list(waiting)
        poller = select.epoll()
        for tls in waiting:
            poller.register(tls.fileno(), select.EPOLLIN)
        by_descriptor = {tls.fileno(): tls for tls in waiting}
        try:
            while waiting:
                for tls in ready:
                    if tls not in waiting:
                        continue
                    self.receive(tls)
                    data = self.take_frame(tls, message_type)
                    if data is None:
                        continue
                    found = data
                    waiting.discard(tls)
                    poller.unregister(tls.fileno())
                    if delays is not None:
                        delays.append((time.monotonic() - started) * 1000.0)
                if waiting:
                    ready = [by_descriptor[descriptor] for descriptor, _ in poller.poll()]
        finally:
            poller.close()
        return found

    def request(self, index, message_type, data):
        tls = self.connections[index]
        self.send(tls, frame(data))
        print("answer " + self.await_frames([tls], message_type).hex(), flush=True)

    def pingpong(self, first, second, count, message_type, data):
        pair = [self.connections[first], self.connections[second]]
        started = time.monotonic()
        for round_number in range(2 * count):
            self.send(pair[round_number % 2], frame(data))
            self.await_frames(pair, message_type)
        print("done %.6f" % (time.monotonic() - started), flush=True)

    def fanout(self, index, count, message_type, data):
        delays = []
        for _ in range(count):
            started = time.monotonic()
            self.send(self.connections[index], frame(data))
            self.await_frames(self.connections, message_type, started, delays)
        print("fanout %.3f %.3f" % (percentile(delays, 0.5), percentile(delays, 0.95)), flush=True)

    def wait(self):
        """Until the next ping is due or a command comes; True while stdin is open."""
        timeout = max(0.0, self.next_ping - time.monotonic())
        ready = select.select([0], [], [], timeout)[0]
        self.keep_alive()
        return ready


def main():
    clients = Clients(int(sys.argv[1]), bytes.fromhex(sys.argv[2]))
    pending = b""
    while True:
        if not clients.wait():
            continue
        chunk = os.read(0, 65536)
        if not chunk:
            break
        pending += chunk
        while b"\n" in pending:
            line, pending = pending.split(b"\n", 1)
            words = line.decode().split()
            if not words:
                continue
            if words[0] == "quit":
                return
            if words[0] == "open":
                clients.open(int(words[1]), words[2], words[3])
            elif words[0] == "request":
                clients.request(int(words[1]), bytes.fromhex(words[2]), bytes.fromhex(words[3]))
            elif words[0] == "pingpong":
                clients.pingpong(int(words[1]), int(words[2]), int(words[3]), bytes.fromhex(words[4]),
                                 bytes.fromhex(words[5]))
            elif words[0] == "fanout":
                clients.fanout(int(words[1]), int(words[2]), bytes.fromhex(words[3]), bytes.fromhex(words[4]))


if __name__ == "__main__":
    main()
