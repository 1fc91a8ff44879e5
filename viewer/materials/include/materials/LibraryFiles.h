// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/FileBytes.h"
#include "scene/RgbPicture.h"

namespace q8 {

// Where the four files of a material library come from, each named by its
// extension (".iml", ".ibl", ".lml", ".lbl").
class LibraryFiles {
  public:
    virtual ~LibraryFiles() = default;
    // Up to `maxLength` bytes of a file from `offset`, fewer where it ends
    // sooner; false when it cannot be read or `offset` lies beyond its end.
    virtual bool ReadRange(const std::string& extension, uint64_t offset, std::size_t maxLength,
                           FileBytes& out) const = 0;
    // True when the file can be opened for reading.
    virtual bool Exists(const std::string& extension) const = 0;
    // Decodes the JPEG stream at `offset` of ".lbl" (see DecodeJpeg).
    virtual RgbPicture DecodePicture(uint64_t offset, int neededSide) const = 0;
};

// The files on disk beside one base path.
class DiskLibraryFiles : public LibraryFiles {
  public:
    explicit DiskLibraryFiles(std::string basePath) : basePath_(std::move(basePath)) {}
    bool ReadRange(const std::string& extension, uint64_t offset, std::size_t maxLength,
                   FileBytes& out) const override;
    bool Exists(const std::string& extension) const override;
    RgbPicture DecodePicture(uint64_t offset, int neededSide) const override;

  private:
    std::string basePath_;
};

// The four files held in memory, in the order ".iml", ".ibl", ".lml",
// ".lbl"; the bytes must outlive this object.
class MemoryLibraryFiles : public LibraryFiles {
  public:
    explicit MemoryLibraryFiles(const std::array<std::span<const uint8_t>, 4>& files) : files_(files) {}
    bool ReadRange(const std::string& extension, uint64_t offset, std::size_t maxLength,
                   FileBytes& out) const override;
    bool Exists(const std::string& extension) const override;
    RgbPicture DecodePicture(uint64_t offset, int neededSide) const override;

  private:
    const std::span<const uint8_t>* File(const std::string& extension) const;

    std::array<std::span<const uint8_t>, 4> files_;
};

}  // namespace q8
