// Turns every glTF file below a folder into one binary glTF file of its own, as a publisher's converter would:
// the JSON as it stands, with the buffers and pictures that it names beside it (or in data: URIs) moved into the
// binary chunk. A file that names a missing file keeps that URI, and JSON that does not parse is wrapped as it is,
// so that the reader meets every fault of the original. A .glb is copied unchanged.
// Usage: node to_glb.js SOURCE_FOLDER OUT_FOLDER; the outputs are named after their path below SOURCE_FOLDER.
'use strict';
const fs = require('fs');
const path = require('path');

function files(folder) {
    return fs.readdirSync(folder, {withFileTypes: true}).flatMap((entry) => {
        const full = path.join(folder, entry.name);
        return entry.isDirectory() ? files(full) : [full];
    });
}

function dataUri(uri) {
    const match = /^data:[^,]*?(;base64)?,(.*)$/s.exec(uri);
    if (!match) return null;
    return match[1] ? Buffer.from(match[2], 'base64') : Buffer.from(decodeURIComponent(match[2]));
}

function load(folder, uri) {
    const inline = dataUri(uri);
    if (inline) return inline;
    const file = path.join(folder, decodeURIComponent(uri));
    return fs.existsSync(file) ? fs.readFileSync(file) : null;
}

function pad(buffer, fill) {
    const extra = (4 - (buffer.length % 4)) % 4;
    return Buffer.concat([buffer, Buffer.alloc(extra, fill)]);
}

function chunk(type, bytes) {
    const header = Buffer.alloc(8);
    header.writeUInt32LE(bytes.length, 0);
    header.write(type, 4, 'latin1');
    return Buffer.concat([header, bytes]);
}

function glb(json, bin) {
    const text = pad(Buffer.from(typeof json === 'string' ? json : JSON.stringify(json)), 0x20);
    const chunks = [chunk('JSON', text)];
    if (bin && bin.length) chunks.push(chunk('BIN\0', pad(bin, 0)));
    const body = Buffer.concat(chunks);
    const header = Buffer.alloc(12);
    header.write('glTF', 0, 'latin1');
    header.writeUInt32LE(2, 4);
    header.writeUInt32LE(12 + body.length, 8);
    return Buffer.concat([header, body]);
}

function convert(file) {
    const folder = path.dirname(file);
    const text = fs.readFileSync(file, 'utf8');
    let json;
    try {
        json = JSON.parse(text);
    } catch {
        return glb(text);
    }
    // glTF 1.0 keeps its buffers in an object by name, and is wrapped as it is.
    if (!Array.isArray(json.buffers || [])) return glb(json);
    const parts = [];
    let length = 0;
    const offsets = [];
    for (const buffer of json.buffers || []) {
        const bytes = typeof buffer.uri === 'string' ? load(folder, buffer.uri) : null;
        if (!bytes) {
            offsets.push(null);
            continue;
        }
        offsets.push(length);
        const padded = pad(bytes, 0);
        parts.push(padded);
        length += padded.length;
    }
    for (const image of json.images || []) {
        const bytes = typeof image.uri === 'string' ? load(folder, image.uri) : null;
        if (!bytes) continue;
        json.bufferViews = json.bufferViews || [];
        json.bufferViews.push({buffer: 0, byteOffset: length, byteLength: bytes.length});
        image.bufferView = json.bufferViews.length - 1;
        image.mimeType = image.mimeType || (bytes[0] === 0x89 ? 'image/png' : 'image/jpeg');
        delete image.uri;
        const padded = pad(bytes, 0);
        parts.push(padded);
        length += padded.length;
    }
    // The views of the buffers that moved now point into the one binary chunk; missing ones keep their URI.
    const kept = [];
    const index = (json.buffers || []).map((buffer, i) => {
        if (offsets[i] === null) {
            kept.push(buffer);
            return kept.length;
        }
        return 0;
    });
    for (const view of json.bufferViews || []) {
        if (view.buffer === undefined || view.buffer >= index.length || view.image) continue;
        if (offsets[view.buffer] !== null && offsets[view.buffer] !== undefined) {
            view.byteOffset = (view.byteOffset || 0) + offsets[view.buffer];
        }
        view.buffer = index[view.buffer];
    }
    json.buffers = parts.length || kept.length ? [{byteLength: length}, ...kept] : undefined;
    return glb(json, Buffer.concat(parts));
}

const [source, out] = process.argv.slice(2);
fs.mkdirSync(out, {recursive: true});
for (const file of files(source).sort()) {
    const name = path.relative(source, file).replace(/[\/\\]/g, '_').replace(/\.gltf$/, '.glb');
    if (file.endsWith('.glb')) fs.copyFileSync(file, path.join(out, name));
    else if (file.endsWith('.gltf')) fs.writeFileSync(path.join(out, name), convert(file));
}
