#include "scene/SceneReader.h"

#include <cmath>
#include <cstring>

#include "platform/FileBytes.h"
#include "scene/CZovNode.h"
#include "scene/SceneBlocks.h"
#include "scene/SceneData.h"

namespace q8 {

namespace {

// The signature is compared as a NUL-terminated text.
bool HasSceneSignature(std::span<const uint8_t> b) {
    const auto* end = static_cast<const uint8_t*>(std::memchr(b.data(), 0, b.size()));
    const std::size_t length = end ? static_cast<std::size_t>(end - b.data()) : b.size();
    return length == sizeof(kSceneSignature) - 1 && std::memcmp(b.data(), kSceneSignature, length) == 0;
}

bool ReadHeader(SceneSource& file, SceneData& doc) {
    return file.read(doc.header) && HasSceneSignature(doc.header.bytes);
}

// The scene scale is the box diagonal. Coinciding corners (or corners that are
// not numbers) would turn every length into infinity or NaN: such a scene is
// taken in file units instead.
double SceneScale(const SceneExtents& extents) {
    const Point3d a = extents.corner(0), b = extents.corner(1);
    const double d =
        std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
    return std::isfinite(d) && d > 0.0 ? d : 1.0;
}

bool ReadExtents(SceneSource& file, SceneData& doc) {
    SceneExtents& ext = doc.extents;
    if (!file.read(ext)) return false;
    const double scale = SceneScale(ext);
    ext.setScale(scale);
    const auto scaled = [scale](Point3d p) { return Point3d{p.x / scale, p.y / scale, p.z / scale}; };
    ext.setEye(scaled(ext.eye()));
    ext.setTarget(scaled(ext.target()));
    ext.setLoaded(1);
    return true;
}

bool ReadLamps(SceneSource& file, SceneData& doc) {
    const int32_t count = doc.options.lampCount();
    if (count < 0 || count > kMaxLamps) return false;
    for (int32_t i = 0; i < count; ++i) {
        LampRecord record;
        if (!file.read(record)) return false;
        doc.lamps[static_cast<std::size_t>(i)].FromRecord(record, doc.scale());
    }
    doc.ambient = ColourFromRef(doc.options.ambientColour(), 0.f);
    return true;
}

bool ReadTailName(SceneSource& file, int32_t length, std::string& name) {
    if (length < 0 || length > kMaxTailNameLength) return false;
    name.resize(static_cast<std::size_t>(length));
    return file.read(name.data(), name.size());
}

bool ReadNodeStream(SceneSource& file, SceneData& doc, CZovNode& root) {
    CZovNode* current = &root;
    int depth = 0;
    uint8_t tag = 0;
    if (!file.read(tag)) return false;
    for (;;) {
        if (tag == kTagEnd) return true;
        if (tag == kTagCloseGroup) {
            if (current->Parent() == nullptr) return false;
            current = current->Parent();
            --depth;
            if (!file.read(tag)) return false;
            continue;
        }
        if (tag != kTagItem1 && tag != kTagItem2 && tag != kTagItem3) return false;

        NodeRecord record;
        if (!file.read(&record, kNodeRecordSize)) return false;
        if ((record.kind >= kKindGroup && record.kind <= kKindSurface) || record.kind == kKindInsert) {
            CZovNode* next = current->AddChild(record, file, &doc);
            if (next == nullptr) return false;
            if (next != current && ++depth > kMaxGroupDepth) return false;
            current = next;
        }
        ++doc.objectCount;
        doc.lastRecordId = record.id;

        uint8_t trailer = 0;
        if (!file.read(trailer)) return false;
        // A run of tag-2 items: trailer 2 announces another record without a tag.
        if (tag == kTagItem2 && trailer == kTagItem2) continue;
        if (!file.read(tag)) return false;
    }
}

}  // namespace

bool LoadScene(SceneSource& file, SceneData& doc, CZovNode& root) {
    doc.objectCount = 0;
    doc.lastRecordId = 0;
    TailLengths tail;
    uint8_t separator = 0;
    if (!ReadHeader(file, doc) || !ReadExtents(file, doc) || !file.read(doc.viewSettings) ||
        !file.read(doc.options) || !ReadLamps(file, doc) || !file.read(tail) || !file.read(separator) ||
        !ReadNodeStream(file, doc, root))
        return false;
    return ReadTailName(file, tail.libraryNameLength(), doc.materialLibraryName) &&
           ReadTailName(file, tail.pictureNameLength(), doc.backgroundPictureName);
}

bool ReadSceneFile(const std::string& path, FileBytes& out) {
    const UniqueFd file = OpenRegularFile(path);
    if (!file) return false;
    FileBytes header;
    if (!ReadFileBytesAt(file.get(), 0, SceneHeader::kSize, header)) return false;
    if (header.size < SceneHeader::kSize || !HasSceneSignature(header.bytes())) {
        out = std::move(header);
        return true;
    }
    FileBytes whole;
    if (!ReadFileBytesAt(file.get(), 0, static_cast<std::size_t>(-1), whole)) return false;
    out = std::move(whole);
    return true;
}

}  // namespace q8
