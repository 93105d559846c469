#!/usr/bin/env python3
"""Writes the packaged geometry (assets/Geometry/<design id>.glb) and decorations (assets/Decorations/<id>.png)
that models of the brick-model format are built from. Run from the project's root; the output is committed."""
import json
import math
import struct
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent / "assets"


def box(sx, sy, sz):
    """Triangles of a box centred on the origin, with a normal at each corner of each face (right-handed glTF)."""
    positions, normals, indices = [], [], []
    hx, hy, hz = sx / 2, sy / 2, sz / 2
    faces = [((1, 0, 0), (0, 1, 0), (0, 0, 1)), ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
             ((0, 1, 0), (0, 0, 1), (1, 0, 0)), ((0, -1, 0), (1, 0, 0), (0, 0, 1)),
             ((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (0, 1, 0), (1, 0, 0))]
    for n, u, v in faces:
        base = len(positions)
        for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            p = [n[i] + a * u[i] + b * v[i] for i in range(3)]
            positions.append((p[0] * hx, p[1] * hy, p[2] * hz))
            normals.append(n)
        indices += [base, base + 1, base + 2, base, base + 2, base + 3]
    return positions, normals, indices


def write_glb(path, name, mesh):
    positions, normals, indices = mesh
    pos = b"".join(struct.pack("<3f", *p) for p in positions)
    nor = b"".join(struct.pack("<3f", *n) for n in normals)
    ind = b"".join(struct.pack("<H", i) for i in indices)
    ind += b"\0" * (-len(ind) % 4)
    data = pos + nor + ind
    lo = [min(p[i] for p in positions) for i in range(3)]
    hi = [max(p[i] for p in positions) for i in range(3)]
    gltf = {
        "asset": {"version": "2.0"},
        "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0, "name": name}],
        "meshes": [{"name": name, "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1}, "indices": 2}]}],
        "buffers": [{"byteLength": len(data)}],
        "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": len(pos), "target": 34962},
                        {"buffer": 0, "byteOffset": len(pos), "byteLength": len(nor), "target": 34962},
                        {"buffer": 0, "byteOffset": len(pos) + len(nor), "byteLength": len(indices) * 2,
                         "target": 34963}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": len(positions), "type": "VEC3",
                       "min": lo, "max": hi},
                      {"bufferView": 1, "componentType": 5126, "count": len(normals), "type": "VEC3"},
                      {"bufferView": 2, "componentType": 5123, "count": len(indices), "type": "SCALAR"}],
    }
    text = json.dumps(gltf, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    body = struct.pack("<II", len(text), 0x4E4F534A) + text + struct.pack("<II", len(data), 0x004E4942) + data
    path.write_bytes(struct.pack("<III", 0x46546C67, 2, 12 + len(body)) + body)


def write_png(path, width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, content):
        return struct.pack(">I", len(content)) + kind + content + struct.pack(">I", zlib.crc32(kind + content))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
                     chunk(b"IEND", b""))


def sun(x, y):
    d = math.hypot(x - 15.5, y - 15.5)
    return (255, 200, 40, 255) if d < 9 else (255, 120, 30, 255) if d < 13 and (x + y) % 6 < 3 else (0, 0, 0, 0)


def stripes(x, y):
    return (40, 110, 230, 255) if (x // 4) % 2 == 0 else (250, 250, 250, 255)


def main():
    (ROOT / "Geometry").mkdir(parents=True, exist_ok=True)
    (ROOT / "Decorations").mkdir(parents=True, exist_ok=True)
    # Sizes in metres: a tall block, a flat plate, a long beam and a small cube.
    for design, size in {101: (0.02, 0.012, 0.04), 102: (0.02, 0.004, 0.02), 103: (0.01, 0.012, 0.06),
                         104: (0.01, 0.01, 0.01)}.items():
        write_glb(ROOT / "Geometry" / f"{design}.glb", str(design), box(*size))
    write_png(ROOT / "Decorations" / "12.png", 32, 32, sun)
    write_png(ROOT / "Decorations" / "40.png", 32, 32, stripes)


if __name__ == "__main__":
    main()
