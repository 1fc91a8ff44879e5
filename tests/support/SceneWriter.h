// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "math/CMatrix.h"
#include "scene/NodeRecord.h"

namespace q8::test {

using Bytes = std::vector<uint8_t>;

// Appends little-endian values to a byte buffer.
class ByteWriter {
  public:
    template <class T>
    ByteWriter& put(const T& value) {
        const auto* p = reinterpret_cast<const uint8_t*>(&value);
        bytes_.insert(bytes_.end(), p, p + sizeof(T));
        return *this;
    }
    ByteWriter& point(const Point3d& p) { return put(p.x).put(p.y).put(p.z); }
    ByteWriter& raw(const Bytes& b) {
        bytes_.insert(bytes_.end(), b.begin(), b.end());
        return *this;
    }
    ByteWriter& raw(const std::string& s) {
        bytes_.insert(bytes_.end(), s.begin(), s.end());
        return *this;
    }
    ByteWriter& zeros(std::size_t n) {
        bytes_.insert(bytes_.end(), n, 0);
        return *this;
    }
    Bytes& bytes() { return bytes_; }

  private:
    Bytes bytes_;
};

// A record as the file holds it: identity transform, row order.
NodeRecord MakeRecord(int id, int kind);
// Sets the file-order translation (elements 3, 7, 11).
void SetFileTranslation(NodeRecord& record, const Point3d& t);
// Sets the upper-left 3x3 of the file-order transform to diag(sx, sy, sz).
void SetFileScale(NodeRecord& record, double sx, double sy, double sz);

struct LampSpec {
    int32_t off = 0;
    int32_t extra = 0;
    int32_t cutoff = 180;
    double range = 1.0;
    int32_t w = 1;
    Point3d position{0, 0, 10};
    Point3d target{0, 0, 0};
    int32_t colour = 0xFFFFFF;
    double diffuse = 1.0;
    double specular = 0.5;
    double size = 1.0;
};

struct FaceSpec {
    uint8_t normalMode = 2;
    std::vector<Point3d> vertices;
    std::vector<std::array<int16_t, 3>> triangles;
    std::vector<Point3d> normals;  // per vertex (mode 0) or per corner (mode 1)
    uint8_t start = 1;             // byte values, changeable to write malformed faces
    uint8_t end = 11;
};

// Item data of each kind, exactly as it follows a record in the file.
Bytes PointData(uint8_t sizeCode, const Point3d& p);
Bytes LineData(uint8_t style, uint8_t widthCode, const Point3d& a, const Point3d& b);
Bytes ArcData(uint8_t style, uint8_t widthCode, double radius, const Point3d& direction,
              const std::array<Point3d, 3>& points, double startRadians, double sweepRadians);
Bytes CircleData(uint8_t style, uint8_t widthCode, double radius, const Point3d& direction,
                 const Point3d& centre);
Bytes TextData(int32_t textKind, double height, const std::string& cp1251Text);
Bytes IntData(int32_t value);
Bytes BrepData(const std::vector<FaceSpec>& faces);
// One face holding an axis-aligned box as 12 triangles.
FaceSpec BoxFace(const Point3d& lo, const Point3d& hi, uint8_t normalMode = 2);

// Writes scene files block by block; every field has a sensible default so a
// test states only what it is about.
class SceneWriter {
  public:
    SceneWriter();

    // Header.
    std::string signature = "Q8ORVI";
    uint64_t stamp = 0x0123456789ABCDEFull;
    // Extents and camera (file units).
    Point3d corner0{0, 0, 0};
    Point3d corner1{10, 0, 0};
    double viewAngleTangent = 0.5;
    Point3d eye{0, -20, 5};
    Point3d target{0, 0, 0};
    Point3d up{0, 0, 1};
    int32_t mode = 0, pivot = 0, angleStep = 5;
    double linearStep = 0.1;
    // Options.
    int32_t background = 0x00402010;
    std::array<uint8_t, 3> ambient{64, 128, 255};
    int32_t displayMode = 0, displayFilter = 0, renderFlags = 0;
    // Lamps; a count override writes another count than the lamps' (bad files).
    std::vector<LampSpec> lamps;
    std::optional<int32_t> lampCountOverride;
    // Tail names (CP1251 bytes); length overrides write other lengths than the names'.
    std::string libraryName, pictureName;
    std::optional<int32_t> libraryLengthOverride, pictureLengthOverride;

    // Node stream.
    SceneWriter& item(const NodeRecord& record, const Bytes& data = {}, uint8_t tag = 1, uint8_t trailer = 0);
    // A record that follows a tag-2 trailer 2, without its own tag.
    SceneWriter& untaggedItem(const NodeRecord& record, const Bytes& data, uint8_t trailer);
    // A tagged record whose item data the file cuts after `keep` bytes; write
    // such a file with bytes(false).
    SceneWriter& cutItem(const NodeRecord& record, const Bytes& data, std::size_t keep);
    SceneWriter& group(int id) { return item(MakeRecord(id, kKindGroup)); }
    SceneWriter& closeGroup() { return tag(12); }
    SceneWriter& tag(uint8_t t);
    SceneWriter& raw(const Bytes& b);

    // The whole file, closed with the end tag and the tail (unless endStream is false).
    Bytes bytes(bool endStream = true) const;
    void save(const std::string& path, bool endStream = true) const;

    // Fixed-block images, for tests of the blocks themselves.
    Bytes headerBlock() const;
    Bytes extentsBlock() const;
    Bytes optionsBlock() const;
    static Bytes lampBlock(const LampSpec& lamp);

  private:
    Bytes stream_;
};

// Colours of one or two full channels (Windows colour values): a lit pixel of
// each has exactly its own channels above zero.
inline constexpr std::array<int32_t, 6> kChannelColours{0x0000FF, 0x00FF00, 0xFF0000,
                                                        0x00FFFF, 0xFF00FF, 0xFFFF00};
// A black scene in scale 1 whose camera looks along +y at a row of small
// boxes, body i (id i) in kChannelColours[i], with the row's centre in the
// middle of the picture.
SceneWriter ChannelColouredRow();
// Which of kChannelColours a pixel shows, or -1 (the background, the axes).
int ChannelColourOf(int red, int green, int blue);

}  // namespace q8::test
