#!/usr/bin/env python3
# tessara-cli render's PNG read back by zlib: png_zlib.py TESSARA-CLI
# A plain weave on 2 shafts over 8 ends and 8 picks, drawn with --cell 1 in two colours, must be
# the checkerboard of those colours; a 2/2 twill on 4 shafts, its diagonal.
import json, os, struct, subprocess, sys, tempfile, zlib

cli = sys.argv[1]
WARP, WEFT = (0x12, 0x34, 0x56), (0xFE, 0xDC, 0xBA)


def program(lifts, loop_count):
    picks = [{"channels": "".join("1" if c in shafts else "0" for c in range(1, 41)),
              "values": [0, 0, 0]} for shafts in lifts]
    return {"loopBodies": [{"loopCount": loop_count, "picks": picks}]}


def decode(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "signature"
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        assert zlib.crc32(kind + body) == struct.unpack(">I", data[at + 8 + length:at + 12 + length])[0], kind
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (depth, colour, interlace) == (8, 2, 0)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)  # checks the Adler-32
    stride = 1 + 3 * width
    assert len(raw) == stride * height
    rows = []
    for y in range(height):
        assert raw[y * stride] == 0, "filter"
        row = raw[y * stride + 1:(y + 1) * stride]
        rows.append([tuple(row[3 * x:3 * x + 3]) for x in range(width)])
    return rows


def check(name, lifts, loop_count, shafts, raised):
    with tempfile.TemporaryDirectory() as tmp:
        source, png = os.path.join(tmp, name + ".json"), os.path.join(tmp, name + ".png")
        json.dump(program(lifts, loop_count), open(source, "w"))
        subprocess.run([cli, "render", source, "-o", png, "--view", "cloth", "--cell", "1",
                        "--ends", "8", "--picks", "8", "--shafts", str(shafts),
                        "--warp-colour", "#123456", "--weft-colour", "#FEDCBA"], check=True)
        rows = decode(png)
    expected = [[WARP if raised(e, p) else WEFT for e in range(8)] for p in range(8)]
    if rows != expected:
        print(name + ": the cloth differs", rows, sep="\n")
        return False
    return True


ok = check("plain", [{1}, {2}], 4, 2, lambda e, p: e % 2 == p % 2)
ok = check("twill", [{1, 2}, {2, 3}, {3, 4}, {4, 1}], 2, 4, lambda e, p: (e - p) % 4 < 2) and ok
sys.exit(0 if ok else 1)
