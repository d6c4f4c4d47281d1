#!/usr/bin/env python3
"""Writes entity_page_digests.txt: the pages and list digests clients compute for a small id-to-last-modified map.

Each line: page size, then the pages as first-last:sha1hex separated by spaces, then "list:" and the list digest.
The map is the same one the test builds (ids and times include negative values and the 64-bit extremes).
"""
import hashlib
import struct

ENTRIES = [(-9223372036854775808, -1), (-5, 1000), (1, 1000), (2, 1608000000000),
           (7, -1), (40, 9223372036854775807), (41, 0)]
PAGE_SIZES = [-3, 0, 1, 2, 3, 7, 100]

def pages(entries, size):
    size = max(size, 1)
    for start in range(0, len(entries), size):
        chunk = entries[start:start + size]
        digest = hashlib.sha1(b"".join(struct.pack('<qq', i, t) for i, t in chunk)).digest()
        yield chunk[0][0], chunk[-1][0], digest

with open("entity_page_digests.txt", "w") as out:
    for size in PAGE_SIZES:
        cut = list(pages(ENTRIES, size))
        listed = " ".join("%d_%d:%s" % (f, l, d.hex()) for f, l, d in cut)
        out.write("%d %s list:%s\n" % (size, listed, hashlib.sha1(b"".join(d for _, _, d in cut)).hexdigest()))
