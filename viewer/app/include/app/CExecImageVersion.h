// SPDX-License-Identifier: MIT
#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace q8 {

// The program's version texts, compiled in from the build, and the times of
// its program file.
class CExecImageVersion {
  public:
    explicit CExecImageVersion(std::string imagePath) : imagePath_(std::move(imagePath)) {}

    static std::string ProductName();
    static std::string ProductVersion();
    static std::string CompanyName();
    static std::string LegalCopyright();

    // When the program file was made: its birth time where the filesystem
    // keeps one, else its last change; nothing when the file cannot be read.
    std::optional<std::time_t> CreationTime() const;

  private:
    std::string imagePath_;
};

}  // namespace q8
