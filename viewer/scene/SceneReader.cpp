// SPDX-License-Identifier: MIT
#include "scene/SceneReader.h"

#include <cmath>
#include <cstring>

#include "platform/FileBytes.h"
#include "scene/BodyCorners.h"
#include "scene/CZovNode.h"
#include "scene/SceneBlocks.h"
#include "scene/SceneData.h"

namespace q8 {

namespace {

// Stores `reason` in `doc.loadError` and returns false, so a caller can write `return Refuse(...)`
// or `ok || Refuse(...)`. Only the latest reason set is kept.
bool Refuse(SceneData& doc, SceneLoadError reason) {
    doc.loadError = reason;
    return false;
}

// The signature is compared as a NUL-terminated text.
bool HasSceneSignature(std::span<const uint8_t> b) {
    // The text ends at the first NUL inside the span, or at the end of the span when there is
    // none.
    const auto* end = static_cast<const uint8_t*>(std::memchr(b.data(), 0, b.size()));
    const std::size_t length = end ? static_cast<std::size_t>(end - b.data()) : b.size();
    // The lengths must match exactly. A longer text before the NUL, or a signature only partly
    // present, is refused even when its first bytes agree.
    return length == sizeof(kSceneSignature) - 1 && std::memcmp(b.data(), kSceneSignature, length) == 0;
}

bool ReadHeader(SceneSource& file, SceneData& doc) {
    // The whole 36-byte header must be read; a shorter file is ShortBlock. On a bad signature the
    // bytes read stay in `doc.header`.
    if (!file.read(doc.header)) return Refuse(doc, SceneLoadError::ShortBlock);
    return HasSceneSignature(doc.header.bytes) || Refuse(doc, SceneLoadError::BadSignature);
}

// The scene scale is the box diagonal. Coinciding corners (or corners that are
// not numbers) would turn every length into infinity or NaN: such a scene is
// taken in file units instead.
double SceneScale(const SceneExtents& extents) {
    const Point3d a = extents.corner(0), b = extents.corner(1);
    // Example: corners (0,0,0) and (3,4,0) give a scale of 5.
    const double d = Length(b - a);
    return std::isfinite(d) && d > 0.0 ? d : 1.0;
}

bool ReadExtents(SceneSource& file, SceneData& doc) {
    SceneExtents& ext = doc.extents;
    if (!file.read(ext)) return Refuse(doc, SceneLoadError::ShortBlock);
    // The scale is stored in the block first, then eye and target are divided by it. With scale 5,
    // an eye at (10,0,0) becomes (2,0,0). The up vector is left as it was read.
    const double scale = SceneScale(ext);
    ext.setScale(scale);
    const auto scaled = [scale](Point3d p) { return p / scale; };
    ext.setEye(scaled(ext.eye()));
    ext.setTarget(scaled(ext.target()));
    ext.setLoaded(1);
    return true;
}

// A negative count reads no lamps; the options block keeps it as it stands.
bool ReadLamps(SceneSource& file, SceneData& doc) {
    // The count comes from the options block, so LoadScene must read that block before this runs.
    // Counts 0 to kMaxLamps fill `doc.lamps` from index 0.
    const int32_t count = doc.options.lampCount();
    if (count > kMaxLamps) return Refuse(doc, SceneLoadError::TooManyLamps);
    for (int32_t i = 0; i < count; ++i) {
        LampRecord record;
        if (!file.read(record)) return Refuse(doc, SceneLoadError::ShortBlock);
        doc.lamps[static_cast<std::size_t>(i)].FromRecord(record, doc.scale());
    }
    // The ambient colour is set even when no lamp is read, with alpha 0.
    doc.ambient = ColourFromRef(doc.options.ambientColour(), 0.f);
    return true;
}

bool ReadTailName(SceneSource& file, SceneData& doc, int32_t length, std::string& name) {
    // The bound is checked before the resize, so a length from the file can never request more
    // than 623 bytes.
    if (length < 0 || length > kMaxTailNameLength) return Refuse(doc, SceneLoadError::BadTailName);
    name.resize(static_cast<std::size_t>(length));
    return file.read(name.data(), name.size()) || Refuse(doc, SceneLoadError::BadTailName);
}

bool ReadStreamByte(SceneSource& file, SceneData& doc, uint8_t& byte) {
    return file.read(byte) || Refuse(doc, SceneLoadError::ShortStream);
}

bool ReadNodeStream(SceneSource& file, SceneData& doc, CZovNode& root) {
    CZovNode* current = &root;
    int depth = 0;
    uint8_t tag = 0;
    if (!ReadStreamByte(file, doc, tag)) return false;
    for (;;) {
        // The end tag finishes the stream successfully even while groups are still open.
        if (tag == kTagEnd) return true;
        if (tag == kTagCloseGroup) {
            // A close tag with no open group is an error. Otherwise it climbs one level and reads
            // the next tag.
            if (current->Parent() == nullptr) return Refuse(doc, SceneLoadError::CloseAtRoot);
            current = current->Parent();
            --depth;
            if (!ReadStreamByte(file, doc, tag)) return false;
            continue;
        }
        if (tag != kTagItem1 && tag != kTagItem2 && tag != kTagItem3)
            return Refuse(doc, SceneLoadError::UnknownTag);

        NodeRecord record;
        // Exactly kNodeRecordSize (204) bytes are read, not sizeof(NodeRecord).
        if (!file.read(&record, kNodeRecordSize)) return Refuse(doc, SceneLoadError::ShortStream);
        // Kinds 0–12 and 14 become tree items. Any other kind, such as 13, has only its record
        // read; it is still counted below and the stream goes on.
        if ((record.kind >= kKindGroup && record.kind <= kKindSurface) || record.kind == kKindInsert) {
            CZovNode* next = current->AddChild(record, file, &doc);
            // A malformed body is refused before it counts; any other object
            // fails only when its data is cut short, and then it is the record
            // the error names.
            if (next == nullptr && record.kind == kKindBrep)
                return Refuse(doc, SceneLoadError::MalformedBody);
            if (next == nullptr) {
                ++doc.objectCount;
                doc.lastRecordId = record.id;
                return Refuse(doc, SceneLoadError::ShortItemData);
            }
            // Only a new group returns a pointer other than `current`, so depth grows only when a
            // group opens.
            if (next != current && ++depth > kMaxGroupDepth) return Refuse(doc, SceneLoadError::TooDeep);
            current = next;
        }
        // The count and the last id also cover records that were not added to the tree.
        ++doc.objectCount;
        doc.lastRecordId = record.id;

        uint8_t trailer = 0;
        // Each record is followed by one trailer byte.
        if (!ReadStreamByte(file, doc, trailer)) return false;
        // A run of tag-2 items: trailer 2 announces another record without a tag.
        if (tag == kTagItem2 && trailer == kTagItem2) continue;
        // After any other trailer, a fresh tag byte follows.
        if (!ReadStreamByte(file, doc, tag)) return false;
    }
}

}  // namespace

bool LoadScene(SceneSource& file, SceneData& doc, CZovNode& root) {
    // These are reset first so that, after a failure, they describe how far reading got.
    doc.objectCount = 0;
    doc.lastRecordId = 0;
    doc.loadError = SceneLoadError::None;
    TailLengths tail;
    uint8_t separator = 0;
    // The blocks come in a fixed order: header, extents, view settings, options, lamps, tail
    // lengths, one separator byte, the node stream, then the two names.
    if (!ReadHeader(file, doc) || !ReadExtents(file, doc)) return false;
    if (!file.read(doc.viewSettings) || !file.read(doc.options))
        return Refuse(doc, SceneLoadError::ShortBlock);
    if (!ReadLamps(file, doc)) return false;
    // The separator byte is read but its value is not checked.
    if (!file.read(tail) || !file.read(separator)) return Refuse(doc, SceneLoadError::ShortBlock);
    // The name lengths are read before the node stream, but the names themselves come after it.
    const bool read = ReadNodeStream(file, doc, root) &&
                      ReadTailName(file, doc, tail.libraryNameLength(), doc.materialLibraryName) &&
                      ReadTailName(file, doc, tail.pictureNameLength(), doc.backgroundPictureName);
    // The bodies point into the file bytes until their corners are made.
    if (!read) {
        // Failed reads still hold bodies whose faces point into the file bytes; those references
        // are dropped here.
        DropPendingFaces(root);
        return false;
    }
    // Only after every read has succeeded are the corners built for all bodies at once.
    return MakeBodyCorners(root) || Refuse(doc, SceneLoadError::NoMemory);
}

bool ReadSceneFile(const std::string& path, FileBytes& out) {
    // A file that cannot be opened, or whose first read fails, returns false.
    const UniqueFd file = OpenRegularFile(path);
    if (!file) return false;
    FileBytes header;
    if (!ReadFileBytesAt(file.get(), 0, SceneHeader::kSize, header)) return false;
    // A short or unsigned file returns true with just its first bytes, so that LoadScene refuses
    // them with ShortBlock or BadSignature.
    if (header.size < SceneHeader::kSize || !HasSceneSignature(header.bytes())) {
        out = std::move(header);
        return true;
    }
    FileBytes whole;
    // The file is read again from offset 0, asking for the largest size_t count of bytes.
    if (!ReadFileBytesAt(file.get(), 0, static_cast<std::size_t>(-1), whole)) return false;
    out = std::move(whole);
    return true;
}

}  // namespace q8
