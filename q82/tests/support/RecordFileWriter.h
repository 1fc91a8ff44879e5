// SPDX-License-Identifier: MIT
// Builds record files for the tests and the benchmark: every fixture states
// its headers, attribute table and records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace q82test {

enum class Encoding { Ansi, Oem };

struct Attribute {
    std::string name;                 // CP1251, without terminating zero
    uint8_t type = 0;                 // 0 string, 1 number, others kept as bytes
    std::vector<std::string> values;  // raw value bytes (see str() and num())
    std::string comment;
};

using Record = std::vector<std::pair<int32_t, int32_t>>;  // (attr, item) running numbers

struct RecordFile {
    Encoding encoding = Encoding::Ansi;
    uint8_t prop_version = 172;
    std::optional<std::string> title;
    std::optional<std::vector<uint8_t>> picture;  // 1144 bytes
    bool q8_extra = false;                        // the optional 324-byte block
    int version = 13622;                          // model version the layout follows
    std::string windows_chars;                    // non-empty: "WINDOWS V1" and these 2 characters
    std::vector<Attribute> attributes;
    std::optional<int16_t> maxrlen;  // default: the largest record
    std::vector<Record> records;

    // Running numbers: definition of attribute a, and its v-th value.
    int32_t def_no(size_t a) const;
    int32_t value_no(size_t a, size_t v) const;

    std::string bytes() const;
    // Offset of the first byte of the attribute table.
    size_t table_offset() const;
    void write(const std::string& path) const;
};

std::string str(const std::string& s);  // string value with its terminating zero
std::string num(double d);              // 8-byte little-endian double
std::string cp1251_to_cp866(const std::string& s);
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);

// A fresh folder under the system's temporary folder, removed with its content.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }  // ends in "/"
    std::string operator/(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

}  // namespace q82test
