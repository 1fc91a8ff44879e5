// SPDX-License-Identifier: MIT
#include "app/EnvironmentFile.h"

#include <cstring>

#include "platform/AtomicSave.h"
#include "platform/FileBytes.h"
#include "scene/SceneSource.h"

namespace q8 {

namespace {

bool NameFits(const std::string& name) {
    // The same limit is checked on parse, so anything this accepts reads back.
    return name.size() <= static_cast<std::size_t>(kMaxTailNameLength);
}

template <std::size_t N>
void Append(std::vector<uint8_t>& out, const ByteBlock<N>& block) {
    // Copies the whole fixed-size block as raw bytes, with no per-field conversion.
    out.insert(out.end(), block.bytes.begin(), block.bytes.end());
}

bool ReadName(SceneSource& file, int32_t length, std::string& name) {
    // The caller has already checked that length is non-negative and within the limit.
    name.resize(static_cast<std::size_t>(length));
    return file.read(name.data(), name.size());
}

}  // namespace

// Layout: header with the signature over its start, view settings, options, one record per lamp,
// two int32 name lengths at offsets 0 and 4, then both names without terminators. The checks come
// before out.clear(), so a failure leaves `out` unchanged.
EnvironmentResult EncodeEnvironment(const SceneData& scene, const std::string& libraryName,
                                    std::vector<uint8_t>& out) {
    const int32_t lampCount = scene.options.lampCount();
    const std::string& pictureName = scene.backgroundPictureName;
    if (lampCount < 0 || lampCount > kMaxLamps) return EnvironmentResult::BadLampCount;
    if (!NameFits(libraryName) || !NameFits(pictureName)) return EnvironmentResult::NameTooLong;
    SceneHeader header = scene.header;
    // The signature overwrites the header's start, its terminator included; the rest, stamp
    // included, stays the scene's, which ParseEnvironment compares.
    std::memset(header.bytes.data(), 0, sizeof kEnvironmentSignature);
    std::memcpy(header.bytes.data(), kEnvironmentSignature, sizeof kEnvironmentSignature);

    out.clear();
    Append(out, header);
    Append(out, scene.viewSettings);
    Append(out, scene.options);
    for (int32_t i = 0; i < lampCount; ++i) {
        LampRecord record;
        // Lamps are stored converted by the scene's scale; ApplyEnvironment converts them back
        // with the same call.
        scene.lamps[static_cast<std::size_t>(i)].ToRecord(record, scene.scale());
        Append(out, record);
    }
    TailLengths tail;
    tail.set<int32_t>(0, static_cast<int32_t>(libraryName.size()));
    tail.set<int32_t>(4, static_cast<int32_t>(pictureName.size()));
    Append(out, tail);
    out.insert(out.end(), libraryName.begin(), libraryName.end());
    out.insert(out.end(), pictureName.begin(), pictureName.end());
    return EnvironmentResult::Ok;
}

// Checks run in file order: signature, then the stamp that ties the file to this scene, then the
// counted parts. Each length is bounded before its bytes are read.
EnvironmentResult ParseEnvironment(std::span<const uint8_t> bytes, const SceneHeader& sceneHeader,
                                   Environment& out) {
    SceneSource file(bytes);
    if (!file.read(out.header)) return EnvironmentResult::CutShort;
    // strncmp stops at the terminator the signature carries.
    if (std::strncmp(reinterpret_cast<const char*>(out.header.bytes.data()), kEnvironmentSignature,
                     sizeof kEnvironmentSignature) != 0)
        return EnvironmentResult::WrongSignature;
    if (std::memcmp(out.header.bytes.data() + SceneHeader::kStampOffset,
                    sceneHeader.bytes.data() + SceneHeader::kStampOffset, SceneHeader::kStampSize) != 0)
        return EnvironmentResult::OtherScene;
    if (!file.read(out.viewSettings) || !file.read(out.options)) return EnvironmentResult::CutShort;
    const int32_t lampCount = out.options.lampCount();
    if (lampCount < 0 || lampCount > kMaxLamps) return EnvironmentResult::BadLampCount;
    // The vector is sized from the validated count, so at most kMaxLamps records are read.
    out.lamps.assign(static_cast<std::size_t>(lampCount), LampRecord{});
    for (LampRecord& lamp : out.lamps)
        if (!file.read(lamp)) return EnvironmentResult::CutShort;
    TailLengths tail;
    if (!file.read(tail)) return EnvironmentResult::CutShort;
    for (const int32_t length : {tail.libraryNameLength(), tail.pictureNameLength()})
        if (length < 0 || length > kMaxTailNameLength) return EnvironmentResult::NameTooLong;
    if (!ReadName(file, tail.libraryNameLength(), out.libraryName) ||
        !ReadName(file, tail.pictureNameLength(), out.pictureName))
        return EnvironmentResult::CutShort;
    return EnvironmentResult::Ok;
}

// Assumes scene.lamps holds at least as many entries as the file does; lamps past the file's count
// keep their values. Ambient is derived again from the new options.
void ApplyEnvironment(const Environment& environment, SceneData& scene) {
    scene.viewSettings = environment.viewSettings;
    scene.options = environment.options;
    for (std::size_t i = 0; i < environment.lamps.size(); ++i)
        scene.lamps[i].FromRecord(environment.lamps[i], scene.scale());
    scene.ambient = ColourFromRef(scene.options.ambientColour(), 0.f);
    scene.backgroundPictureName = environment.pictureName;
}

EnvironmentResult WriteEnvironmentFile(const std::string& path, const SceneData& scene,
                                       const std::string& libraryName, std::string* reason) {
    std::vector<uint8_t> bytes;
    const EnvironmentResult encoded = EncodeEnvironment(scene, libraryName, bytes);
    if (encoded != EnvironmentResult::Ok) {
        if (reason != nullptr)
            *reason = encoded == EnvironmentResult::BadLampCount ? "число ламп сцены вне 0..6"
                                                                 : "имя библиотеки или фона длиннее 623 байт";
        return encoded;
    }
    return SaveFileAtomically(path, bytes, reason) ? EnvironmentResult::Ok : EnvironmentResult::CannotWrite;
}

EnvironmentResult ReadEnvironmentFile(const std::string& path, const SceneHeader& sceneHeader,
                                      Environment& out) {
    FileBytes file;
    // The whole file is read into memory before parsing.
    if (!ReadWholeFile(path, file)) return EnvironmentResult::CannotRead;
    return ParseEnvironment(file.bytes(), sceneHeader, out);
}

const char* EnvironmentResultText(EnvironmentResult result) {
    switch (result) {
        case EnvironmentResult::Ok:
            return "ok";
        case EnvironmentResult::CannotRead:
            return "cannot be read";
        case EnvironmentResult::WrongSignature:
            return "is not an environment file";
        case EnvironmentResult::OtherScene:
            return "belongs to another scene";
        case EnvironmentResult::CutShort:
            return "is cut short";
        case EnvironmentResult::BadLampCount:
            return "has a lamp count outside 0..6";
        case EnvironmentResult::NameTooLong:
            return "has a name longer than 623 bytes";
        case EnvironmentResult::CannotWrite:
            return "cannot be written";
    }
    // Reached only for a value outside the enumeration.
    return "";
}

}  // namespace q8
