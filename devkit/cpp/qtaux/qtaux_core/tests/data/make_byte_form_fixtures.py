#!/usr/bin/env python3
"""Writes the byte-form fixtures of the qtaux_core tests with struct, independently of the C++ code.

Run from this directory: python3 make_byte_form_fixtures.py
"""
import struct


def item(tag, fmt, *values):
    return struct.pack('<B' + fmt, tag, *values)


def prefixed(tag, payload, count=None):
    return struct.pack('<Bi', tag, len(payload) if count is None else count) + payload


def vector(tag, fmt, values):
    return prefixed(tag, struct.pack('<%d%s' % (len(values), fmt), *values), len(values))


def string(text):
    return prefixed(26, text.encode('utf-8'))


def string_list(texts):
    body = b''.join(struct.pack('<i', len(t.encode('utf-8'))) + t.encode('utf-8') for t in texts)
    return prefixed(27, body, len(texts))


# Every type the adders write, in the order of the tag table.
written_types = b''.join([
    item(1, 'B', 1),                         # Bool true
    item(2, 'b', -5),                        # Int8
    item(4, 'h', -300),                      # Int16
    item(5, 'H', 65000),                     # UInt16
    item(6, 'i', -70000),                    # Int32
    item(7, 'I', 4000000000),                # UInt32
    item(8, 'q', -5000000000),               # Int64
    item(11, 'd', 0.25),                     # Double
    vector(14, 'h', [1, -2, 3]),             # Int16Vector
    vector(18, 'q', [1, -1, 1 << 40]),       # Int64Vector
    prefixed(22, item(6, 'i', 7)),           # ArgList holding Int32 7
    prefixed(24, bytes([0x68, 0xFF, 0x00])),  # ByteArray
    string('h\u00e9llo'),                    # String
    string_list(['a', 'b\u00fcz', '']),      # StringList
    item(30, 'ii', 640, 480),                # Size
])

# Types only peers send: accepted, kept and printed, some readable through the vector getters.
peer_types = b''.join([
    item(3, 'B', 200),                       # UInt8
    item(9, 'Q', (1 << 63) + 1),             # UInt64
    item(10, 'f', 1.5),                      # Float
    vector(12, 'b', [-1, 2]),                # Int8Vector
    vector(13, 'B', [255]),                  # UInt8Vector
    vector(15, 'H', [65535, 0]),             # UInt16Vector
    vector(16, 'i', [-7, 8]),                # Int32Vector
    vector(17, 'I', [4294967295]),           # UInt32Vector
    vector(19, 'Q', [18446744073709551615]),  # UInt64Vector
    vector(20, 'f', [0.5, -2.0]),            # FloatVector
    vector(21, 'd', [1.0 / 3.0]),            # DoubleVector
    item(28, 'ii', -3, 4),                   # Point
    item(34, 'iiii', 0, 0, 640, 480),        # Rect
])

# ArgMap {-2: Int32 7, 3: Bool true, 9: String "x"}: Int16 key, then ByteArray of the one-item list.
map_entries = [(-2, item(6, 'i', 7)), (3, item(1, 'B', 1)), (9, string('x'))]
arg_map = b''.join(item(4, 'h', key) + prefixed(24, value) for key, value in map_entries)


def checksum(data):
    h = 0
    for b in data:
        h = (h * 31 + (b - 256 if b > 127 else b)) & 0xFFFFFFFF
    return struct.unpack('<i', struct.pack('<I', h))[0]


def frame(data, stored_checksum=None):
    return b'MBQRZDF:' + struct.pack('<ii', len(data), checksum(data) if stored_checksum is None else stored_checksum) + data


# Stray bytes, a good frame, one with a wrong checksum, an empty frame, and one with every byte value.
frame_stream = b''.join([
    b'xyz',
    frame(b'hello'),
    frame(b'lost', stored_checksum=12345),
    frame(b''),
    frame(bytes(range(256))),
])

fixtures = {
    'arg_list_written_types.bin': written_types,
    'arg_list_peer_types.bin': peer_types,
    'arg_map_three_entries.bin': arg_map,
    'data_frame_stream.bin': frame_stream,
}
for name, content in fixtures.items():
    with open(name, 'wb') as f:
        f.write(content)
