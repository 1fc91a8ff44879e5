// SPDX-License-Identifier: MIT
#include "SceneWriter.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace q8::test {

// The transform is the identity in row order, so the translation sits at elements 3, 7 and 11. The
// colour, diffuse factor and both texture scales get fixed values; every other field keeps
// NodeRecord's defaults.
NodeRecord MakeRecord(int id, int kind) {
    NodeRecord r;
    r.id = id;
    r.kind = kind;
    r.transform = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    r.colour = 0x00C08040;
    r.diffuse = 1.f;
    r.textureScaleU = r.textureScaleV = 1.f;
    return r;
}

// Only the last column of the row-order matrix is written. The diagonal is left alone, so calling
// this before or after SetFileScale keeps both settings.
void SetFileTranslation(NodeRecord& record, const Point3d& t) {
    record.transform[3] = t.x;
    record.transform[7] = t.y;
    record.transform[11] = t.z;
}

// Only the diagonal is set; off-diagonal elements keep whatever they held.
void SetFileScale(NodeRecord& record, double sx, double sy, double sz) {
    record.transform[0] = sx;
    record.transform[5] = sy;
    record.transform[10] = sz;
}

// The layout is one size-code byte followed by the point's x, y and z.
Bytes PointData(uint8_t sizeCode, const Point3d& p) {
    ByteWriter w;
    w.put(sizeCode).point(p);
    return w.bytes();
}

// Two bytes, style then width code, are followed by both endpoints in order.
Bytes LineData(uint8_t style, uint8_t widthCode, const Point3d& a, const Point3d& b) {
    ByteWriter w;
    w.put(style).put(widthCode).point(a).point(b);
    return w.bytes();
}

// After the style and width bytes come the radius, the direction, the three points in array order,
// and finally the start and sweep angles.
Bytes ArcData(uint8_t style, uint8_t widthCode, double radius, const Point3d& direction,
              const std::array<Point3d, 3>& points, double startRadians, double sweepRadians) {
    ByteWriter w;
    w.put(style).put(widthCode).put(radius).point(direction);
    for (const auto& p : points) w.point(p);
    w.put(startRadians).put(sweepRadians);
    return w.bytes();
}

Bytes CircleData(uint8_t style, uint8_t widthCode, double radius, const Point3d& direction,
                 const Point3d& centre) {
    ByteWriter w;
    w.put(style).put(widthCode).put(radius).point(direction).point(centre);
    return w.bytes();
}

// Only text kind 1 carries a body: 60 zero bytes, the height, an int32 byte count, then the raw
// bytes with no terminator. Any other kind writes just the four-byte kind.
Bytes TextData(int32_t textKind, double height, const std::string& cp1251Text) {
    ByteWriter w;
    w.put(textKind);
    if (textKind == 1) {
        w.zeros(60).put(height).put(static_cast<int32_t>(cp1251Text.size())).raw(cp1251Text);
    }
    return w.bytes();
}

Bytes IntData(int32_t value) {
    ByteWriter w;
    w.put(value);
    return w.bytes();
}

// Faces are written back to back with no count in front. Each face is: start byte, normal mode, a
// zero byte, int32 vertex and triangle counts, the vertices, int16 index triples, the normals, and
// the end byte. No normal count is written; the number is simply whatever f.normals holds.
Bytes BrepData(const std::vector<FaceSpec>& faces) {
    ByteWriter w;
    for (const FaceSpec& f : faces) {
        w.put(f.start).put(f.normalMode).put(uint8_t{0});
        w.put(static_cast<int32_t>(f.vertices.size())).put(static_cast<int32_t>(f.triangles.size()));
        for (const auto& v : f.vertices) w.point(v);
        for (const auto& t : f.triangles) w.put(t[0]).put(t[1]).put(t[2]);
        for (const auto& n : f.normals) w.point(n);
        w.put(f.end);
    }
    return w.bytes();
}

FaceSpec BoxFace(const Point3d& lo, const Point3d& hi, uint8_t normalMode) {
    FaceSpec f;
    f.normalMode = normalMode;
    // Bits 0, 1 and 2 of i choose hi or lo for x, y and z. For example, vertex 5 (binary 101) is
    // (hi.x, lo.y, hi.z).
    for (int i = 0; i < 8; ++i)
        f.vertices.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
    // Counter-clockwise seen from outside.
    f.triangles = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                   {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    const Point3d c{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
    // Mode 0 gives one normal per vertex, 8 in all, each running from the box centre to that
    // corner and passed through Normalize.
    if (normalMode == 0) {
        for (const auto& v : f.vertices) {
            Point3d n{v.x - c.x, v.y - c.y, v.z - c.z};
            CMatrix().Normalize(n);
            f.normals.push_back(n);
        }
    } else if (normalMode == 1) {
        for (const auto& t : f.triangles) {
            Point3d n;
            CMatrix().TriangleNormal(f.vertices[t[0]], f.vertices[t[1]], f.vertices[t[2]], n);
            f.normals.insert(f.normals.end(), 3, n);
        }
    }
    return f;
}

SceneWriter::SceneWriter() = default;

// The tag byte goes in front of the record; with the defaults that is tag 1 and trailer 0.
SceneWriter& SceneWriter::item(const NodeRecord& record, const Bytes& data, uint8_t t, uint8_t trailer) {
    stream_.push_back(t);
    return untaggedItem(record, data, trailer);
}

SceneWriter& SceneWriter::untaggedItem(const NodeRecord& record, const Bytes& data, uint8_t trailer) {
    // The record is copied as its in-memory image, taking the first kNodeRecordSize bytes of the
    // struct.
    const auto* p = reinterpret_cast<const uint8_t*>(&record);
    stream_.insert(stream_.end(), p, p + kNodeRecordSize);
    stream_.insert(stream_.end(), data.begin(), data.end());
    stream_.push_back(trailer);
    return *this;
}

// The tag is always 1 and no trailer is written. A keep of zero writes the record alone, and a
// keep of data.size() or more writes all of the data.
SceneWriter& SceneWriter::cutItem(const NodeRecord& record, const Bytes& data, std::size_t keep) {
    stream_.push_back(1);
    const auto* p = reinterpret_cast<const uint8_t*>(&record);
    stream_.insert(stream_.end(), p, p + kNodeRecordSize);
    stream_.insert(stream_.end(), data.begin(),
                   data.begin() + static_cast<std::ptrdiff_t>(std::min(keep, data.size())));
    return *this;
}

SceneWriter& SceneWriter::tag(uint8_t t) {
    stream_.push_back(t);
    return *this;
}

SceneWriter& SceneWriter::raw(const Bytes& b) {
    stream_.insert(stream_.end(), b.begin(), b.end());
    return *this;
}

// Writes happen in order, so later ones overwrite earlier ones. The stamp covers bytes 16..23 and
// the loop covers 24..35, leaving the signature only bytes 0..15, zero-padded. The stamp is copied
// in host order: on a little-endian host 0x0123456789ABCDEF becomes EF CD AB 89 67 45 23 01, the
// "efcdab8967452301" the info test expects.
Bytes SceneWriter::headerBlock() const {
    Bytes b(36, 0);
    std::memcpy(b.data(), signature.data(), std::min<std::size_t>(signature.size(), 36));
    std::memcpy(b.data() + 16, &stamp, 8);
    for (std::size_t i = 24; i < 36; ++i) b[i] = static_cast<uint8_t>(0xA0 + i);  // carried bytes
    return b;
}

Bytes SceneWriter::extentsBlock() const {
    ByteWriter w;
    w.point(corner0).point(corner1).put(int32_t{0}).put(-1.0);
    // Twenty bytes, 0x60 through 0x73, each with its own value.
    for (int i = 0; i < 20; ++i) w.put(static_cast<uint8_t>(0x60 + i));
    w.put(viewAngleTangent).put(uint64_t{0x1122334455667788ull});
    w.point(eye).point(target).point(up).put(mode).put(pivot).put(angleStep).put(linearStep);
    w.put(uint32_t{0xCAFEBABE});
    return w.bytes();
}

// The lamp count is lamps.size() unless overridden. An override can state a count that does not
// match the lamp blocks written after this block.
Bytes SceneWriter::optionsBlock() const {
    ByteWriter w;
    w.put(background).put(ambient[0]).put(ambient[1]).put(ambient[2]).put(uint8_t{0x77});
    // Sixteen bytes, 0x10 through 0x1F, each with its own value.
    for (int i = 0; i < 16; ++i) w.put(static_cast<uint8_t>(0x10 + i));
    w.put(1.0).put(int32_t{0}).put(int32_t{0}).put(displayMode).put(displayFilter).put(renderFlags);
    w.put(uint32_t{0xDEADBEEF});
    w.put(lampCountOverride.value_or(static_cast<int32_t>(lamps.size())));
    return w.bytes();
}

// The block includes eight zero bytes after the cutoff and four zero bytes before the colour.
Bytes SceneWriter::lampBlock(const LampSpec& l) {
    ByteWriter w;
    w.put(l.off).put(l.extra).put(l.cutoff).zeros(8).put(l.range).put(l.w).point(l.position).point(l.target);
    w.zeros(4).put(l.colour).put(l.diffuse).put(l.specular).put(l.size);
    return w.bytes();
}

// The file is laid out in this order: header, extents, 288 counting bytes, options, each lamp
// block, the two int32 name lengths, 249 zero bytes, the node stream, and optionally the tail. The
// lengths sit before the stream while the names come after it, and each can be overridden on its
// own.
Bytes SceneWriter::bytes(bool endStream) const {
    ByteWriter w;
    w.raw(headerBlock()).raw(extentsBlock());
    // static_cast<uint8_t> wraps the counter, so the bytes run 0..255 and then 0..31.
    for (int i = 0; i < 288; ++i) w.put(static_cast<uint8_t>(i));  // view settings, carried
    w.raw(optionsBlock());
    for (const auto& lamp : lamps) w.raw(lampBlock(lamp));
    w.put(libraryLengthOverride.value_or(static_cast<int32_t>(libraryName.size())));
    w.put(pictureLengthOverride.value_or(static_cast<int32_t>(pictureName.size())));
    w.zeros(248).put(uint8_t{0});
    w.raw(stream_);
    // Tag 13 is followed by both names with no terminators. With endStream false the file ends
    // right after the stream, which keeps a cutItem's truncated data at the very end.
    if (endStream) w.put(uint8_t{13}).raw(libraryName).raw(pictureName);
    return w.bytes();
}

// A stream that failed to open stays failed through the write, so both an open failure and a write
// failure reach the throw.
void SceneWriter::save(const std::string& path, bool endStream) const {
    const Bytes b = bytes(endStream);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

// Six boxes, each 0.4 wide in x, with centres at 0.6 × (i − 2.5): −1.5, −0.9, −0.3, 0.3, 0.9 and
// 1.5. That leaves 0.2 gaps and keeps the row symmetric about x = 0. Each box spans 0 to 0.1 in y
// and −0.2 to 0.2 in z, facing the eye at (0, −5, 0).
SceneWriter ChannelColouredRow() {
    SceneWriter w;
    w.corner1 = {1, 0, 0};
    w.eye = {0, -5, 0};
    w.background = 0;
    const int count = static_cast<int>(kChannelColours.size());
    for (int i = 0; i < count; ++i) {
        NodeRecord r = MakeRecord(i, kKindBrep);
        r.faceCount = 1;
        r.colour = kChannelColours[static_cast<std::size_t>(i)];
        const double x = 0.6 * (i - (count - 1) / 2.0);
        w.item(r, BrepData({BoxFace({x - 0.2, 0, -0.2}, {x + 0.2, 0.1, 0.2})}));
    }
    return w;
}

int ChannelColourOf(int red, int green, int blue) {
    // Shading darkens a lit channel but leaves an unlit one at zero.
    constexpr int kLit = 16;
    // Any channel from 1 to 15 makes the pixel unmatched.
    if ((red > 0 && red < kLit) || (green > 0 && green < kLit) || (blue > 0 && blue < kLit)) return -1;
    // Each channel above zero becomes 0xFF in its Windows byte, with red in the low byte. For
    // example, (200, 0, 180) gives 0xFF00FF, index 4; (0, 0, 0) gives 0, which is not in the list,
    // so the result is −1.
    const int32_t colour = (red > 0 ? 0xFF : 0) | (green > 0 ? 0xFF00 : 0) | (blue > 0 ? 0xFF0000 : 0);
    const auto* at = std::find(kChannelColours.begin(), kChannelColours.end(), colour);
    return at == kChannelColours.end() ? -1 : static_cast<int>(at - kChannelColours.begin());
}

}  // namespace q8::test
