#!/usr/bin/env python3
"""Writes entity_map_samples.txt: byte strings of the raw maps, the list forms and the users-to-rooms chart, and
the chart's SHA-1 checksum, built here from the byte layouts alone (struct and hashlib), not by the C++ writers.

Each line: a sample name, a blank, the bytes in lower-case hex (nothing after the blank for zero bytes).
The chart is the one the tests build: target 42, three users, two rooms, two relations.
"""
import hashlib
import struct

INT64_MIN = -9223372036854775808
INT64_MAX = 9223372036854775807

# ArgList items: one tag byte, then the little-endian payload; byte arrays carry a 32-bit length first.
def int8_item(v): return struct.pack('<Bb', 2, v)
def bool_item(v): return struct.pack('<BB', 1, 1 if v else 0)
def int16_item(v): return struct.pack('<Bh', 4, v)
def int64_item(v): return struct.pack('<Bq', 8, v)
def bytes_item(b): return struct.pack('<Bi', 24, len(b)) + b

# ArgMap: Int16 key and ByteArray holding a one-item ArgList, keys ascending.
def arg_map(pairs):
    return b"".join(int16_item(k) + bytes_item(v) for k, v in sorted(pairs))

INHERITED, GRANTED, DENIED = 2, 1, 0

def room_permissions(states):
    return arg_map([(k, int8_item(states.get(k, INHERITED))) for k in range(1, 25)])

def relation_properties(moderator, archived, pinned, muted, states):
    return arg_map([(1, bool_item(moderator)), (2, bool_item(archived)), (3, bool_item(pinned)),
                    (4, bool_item(muted)), (5, bytes_item(room_permissions(states)))])

def id_to_id(pairs):
    return b"".join(struct.pack('<qq', k, v) for k, v in sorted(pairs))

TARGET = 42
USERS = [(42, INT64_MAX), (-3, 1700000000000), (7, -1)]
ROOMS = [(INT64_MAX, INT64_MIN), (100, 5)]
RELATIONS = [(7, 100, relation_properties(True, False, True, False, {1: GRANTED, 3: DENIED})),
             (42, 100, relation_properties(False, False, False, False, {}))]

def relation_form(user_id, room_id, properties):
    return int64_item(user_id) + int64_item(room_id) + bytes_item(properties)

def chart_checksum(is_null):
    data = struct.pack('<Bq', 1 if is_null else 0, TARGET) + id_to_id(USERS) + id_to_id(ROOMS)
    data += b"".join(struct.pack('<qq', u, r) + p for u, r, p in RELATIONS)
    return hashlib.sha1(data).digest()

SAMPLES = [
    ("id_to_id_written", id_to_id([(3, -1), (INT64_MIN, 1), (INT64_MAX, 0)])),
    ("id_to_id_three_words", struct.pack('<qqq', 11, 22, 33)),
    ("id_to_id_twenty_bytes", struct.pack('<qqi', 1, 2, 3)),
    ("id_to_id_repeated_key", struct.pack('<qqqq', 5, 1, 5, 2)),
    ("id_to_id_one_word", struct.pack('<q', 9)),
    ("presence_written", struct.pack('<qbqb', -4, 2, 8, 7)),
    ("presence_two_and_two_bytes", struct.pack('<qbqb', -4, 2, 8, 7) + b"\x01\x02"),
    ("presence_repeated_user", struct.pack('<qbqb', 7, 3, 7, 2)),
    ("presence_status_four", struct.pack('<qb', 1, 4)),
    ("id_to_bytes_written", int64_item(1) + bytes_item(b"ab") + int64_item(3) + bytes_item(b"")),
    ("relation_written", relation_form(*RELATIONS[0])),
    ("chart_written", int64_item(TARGET) + bytes_item(id_to_id(USERS)) + bytes_item(id_to_id(ROOMS))
     + bytes_item(b"".join(bytes_item(relation_form(*r)) for r in RELATIONS))),
    ("chart_checksum", chart_checksum(False)),
    ("null_chart_checksum", chart_checksum(True)),
]

with open("entity_map_samples.txt", "w") as out:
    for name, data in SAMPLES:
        out.write("%s %s\n" % (name, data.hex()))
