// SPDX-License-Identifier: MIT
#include "formats/SceneExport.h"

#include "formats/ForeignReader.h"
#include "formats/GltfFiles.h"
#include "formats/MeshFiles.h"

namespace q8 {

namespace {

constexpr const char* kPictureNotEncoded = "картинку материала не удалось записать";

}  // namespace

// Compares the extension ModelExtension gives with each entry of kExportFileTypes; the first match
// wins, and none gives nullopt.
std::optional<ExportFormat> ExportFormatOf(const std::string& path) {
    const std::string extension = ModelExtension(path);
    for (const ExportFileType& type : kExportFileTypes)
        if (extension == type.extension) return type.format;
    return std::nullopt;
}

std::string ExportFilterRows() {
    std::string rows;
    // Each type adds "description|*.extension|", so the result is a run of bar-separated pairs
    // ending in a bar.
    for (const ExportFileType& type : kExportFileTypes)
        rows += std::string(type.description) + "|*." + type.extension + "|";
    return rows;
}

std::vector<FileToSave> ExportFiles(const ExportModel& model, ExportFormat format, const std::string& path,
                                    const ExportOptions& options, std::string* reason) {
    std::vector<FileToSave> files;
    switch (format) {
        case ExportFormat::Glb:
        case ExportFormat::Gltf:
            // glTF builds its own list of files and sets its own reasons, so its result is
            // returned as it stands.
            return GltfFiles(model, path, format == ExportFormat::Glb, options, reason);
        case ExportFormat::Stl:
            files.push_back({path, StlBytes(model)});
            break;
        case ExportFormat::Ply:
            files.push_back({path, PlyBytes(model)});
            break;
        case ExportFormat::Obj:
            files = ObjFiles(model, path);
            break;
    }
    return files;
}

bool ExportModelTo(const ExportModel& model, const std::string& path, const ExportOptions& options,
                   std::string* reason) {
    const std::optional<ExportFormat> format = ExportFormatOf(path);
    if (!format) {
        if (reason != nullptr) *reason = kUnknownExportFormat;
        return false;
    }
    const std::vector<FileToSave> files = ExportFiles(model, *format, path, options, reason);
    // An empty list means the writer failed; reason is left as that writer set it.
    if (files.empty()) return false;
    for (const FileToSave& file : files)
        if (file.bytes.empty()) {
            if (reason != nullptr) *reason = file.path + ": " + kPictureNotEncoded;
            return false;
        }
    // Only after every file has passed the checks are all of them handed to SaveFilesAtomically
    // together.
    return SaveFilesAtomically(files, reason);
}

}  // namespace q8
