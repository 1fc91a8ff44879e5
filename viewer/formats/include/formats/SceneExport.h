// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/ExportModel.h"
#include "platform/AtomicSave.h"

namespace q8 {

enum class ExportFormat { Glb, Gltf, Stl, Obj, Ply };

// The rows the Save As dialog offers for the export formats.
struct ExportFileType {
    const char* description;
    const char* extension;
    ExportFormat format;
};
inline constexpr ExportFileType kExportFileTypes[] = {
    {"Сцена glTF, один файл", "glb", ExportFormat::Glb},
    {"Сцена glTF с файлами рядом", "gltf", ExportFormat::Gltf},
    {"Треугольники STL", "stl", ExportFormat::Stl},
    {"Модель OBJ с материалами", "obj", ExportFormat::Obj},
    {"Треугольники PLY с цветами", "ply", ExportFormat::Ply},
};

// The format a file name asks for by its extension (any case), or nothing.
std::optional<ExportFormat> ExportFormatOf(const std::string& path);

// The file dialog rows of the export formats, "text|*.ext|..." without the
// closing "||".
std::string ExportFilterRows();

struct ExportOptions {
    // Metres per file unit: glTF is in metres, the scenes in millimetres.
    double metresPerUnit = 0.001;
    // Width over height of the pictures the cameras take.
    double aspectRatio = 4.0 / 3.0;
};

// The files of one export, the one named first: a model and what it names
// beside it (buffer, pictures, materials).
std::vector<FileToSave> ExportFiles(const ExportModel& model, ExportFormat format, const std::string& path,
                                    const ExportOptions& options, std::string* reason = nullptr);

// Writes the model as `path` asks by its extension, all files or none (see
// SaveFilesAtomically). False with the reason when the extension names no
// export format or a file cannot be written.
bool ExportModelTo(const ExportModel& model, const std::string& path, const ExportOptions& options,
                   std::string* reason = nullptr);

// The reason given for a file name whose extension is no export format.
inline constexpr const char* kUnknownExportFormat = "неизвестный формат (glb, gltf, stl, obj, ply)";

}  // namespace q8
