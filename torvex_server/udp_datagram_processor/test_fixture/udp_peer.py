"""A voice client's UDP side for the tests, driven by one JSON command per line on stdin.

It speaks the datagram format with its own list encoding and AES-256-CTR, so that the server is checked
against an independent implementation. Each command gets one JSON line back on stdout.
"""
import json
import os
import socket
import struct
import sys

from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

BYTE_ARRAY_TAG = 24


def byte_array_item(data):
    return struct.pack('<Bi', BYTE_ARRAY_TAG, len(data)) + data


def byte_array_items(data):
    """The items of a list of byte arrays, or None when the data is anything else."""
    items = []
    position = 0
    while position < len(data):
        if data[position] != BYTE_ARRAY_TAG or len(data) - position < 5:
            return None
        (length,) = struct.unpack_from('<i', data, position + 1)
        start = position + 5
        if length < 0 or start + length > len(data):
            return None
        items.append(data[start:start + length])
        position = start + length
    return items


def encrypt(key, plain):
    iv = os.urandom(16)
    encryptor = Cipher(algorithms.AES(key), modes.CTR(iv)).encryptor()
    return iv + encryptor.update(plain) + encryptor.finalize()


def decrypt(key, data):
    decryptor = Cipher(algorithms.AES(key), modes.CTR(data[:16])).decryptor()
    return decryptor.update(data[16:]) + decryptor.finalize()


def address_family(host):
    return socket.AF_INET6 if ':' in host else socket.AF_INET


class Peer:
    def __init__(self):
        self.sockets = {}
        self.last_sent = {}
        self.held = []

    def open(self, command):
        sock = socket.socket(address_family(command['host']), socket.SOCK_DGRAM)
        sock.bind((command['host'], 0))
        self.sockets[command['name']] = sock
        return {'port': sock.getsockname()[1]}

    def hold(self, command):
        """Binds the port on every address without address sharing, as another program would."""
        sock = socket.socket(socket.AF_INET6, socket.SOCK_DGRAM)
        sock.setsockopt(socket.IPPROTO_IPV6, socket.IPV6_V6ONLY, 0)
        sock.bind(('::', command['port']))
        self.held.append(sock)
        return {'held': command['port']}

    def send(self, command):
        inner = byte_array_item(bytes.fromhex(command['session']))
        if 'message' in command:
            inner += byte_array_item(bytes.fromhex(command['message']))
        payload = byte_array_item(bytes.fromhex(command['hash']))
        payload += byte_array_item(encrypt(bytes.fromhex(command['key']), inner))
        return self.send_payload(command, payload)

    def raw(self, command):
        return self.send_payload(command, bytes.fromhex(command['data']))

    def replay(self, command):
        return self.send_payload(command, self.last_sent[command['of']])

    def send_payload(self, command, payload):
        self.sockets[command['name']].sendto(payload, (command['to'], command['port']))
        self.last_sent[command['name']] = payload
        return {'sent': len(payload)}

    def recv(self, command):
        sock = self.sockets[command['name']]
        sock.settimeout(command.get('timeout', 10))
        try:
            data, address = sock.recvfrom(65536)
        except socket.timeout:
            return {'timeout': True}
        reply = {'from': address[0], 'port': address[1], 'size': len(data)}
        items = byte_array_items(decrypt(bytes.fromhex(command['key']), data)) if len(data) >= 16 else None
        if items is not None and len(items) == 2:
            reply['session'] = items[0].hex()
            reply['message'] = items[1].hex()
        return reply


def main():
    peer = Peer()
    for line in sys.stdin:
        if not line.strip():
            continue
        command = json.loads(line)
        reply = getattr(peer, command['op'])(command)
        sys.stdout.write(json.dumps(reply) + '\n')
        sys.stdout.flush()


if __name__ == '__main__':
    main()
