// SPDX-License-Identifier: MIT
#include "RecordFileWriter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace q82test {
namespace {

// Bytes are written least significant first, so put32 of 0x12345678 appends 78 56 34 12.
void put8(std::string& out, unsigned v) { out.push_back(static_cast<char>(v & 0xFF)); }
void put16(std::string& out, unsigned v) {
    put8(out, v);
    put8(out, v >> 8);
}
void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

// Only Cyrillic letters move: 0xC0..0xEF drop by 0x40 to 0x80..0xAF, 0xF0..0xFF drop by 0x10 to
// 0xE0..0xEF, and the two forms of Ё get their own codes; ASCII and every other byte pass through
// unchanged.
std::string cp1251_to_cp866(const std::string& s) {
    std::string out = s;
    for (char& ch : out) {
        auto c = static_cast<unsigned char>(ch);
        if (c >= 0xC0 && c <= 0xEF)
            c = static_cast<unsigned char>(c - 0x40);  // А..п
        else if (c >= 0xF0)
            c = static_cast<unsigned char>(c - 0x10);  // р..я
        else if (c == 0xA8)
            c = 0xF0;  // Ё
        else if (c == 0xB8)
            c = 0xF1;  // ё
        ch = static_cast<char>(c);
    }
    return out;
}

std::string str(const std::string& s) { return s + '\0'; }

// The low 32 bits are written before the high ones, so the 8 bytes of the double's bit pattern
// come out in little-endian order.
std::string num(double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    std::string out;
    put32(out, static_cast<uint32_t>(bits));
    put32(out, static_cast<uint32_t>(bits >> 32));
    return out;
}

// Running numbers start at 1, and each attribute uses one for its definition plus one per value;
// with two attributes holding 2 and 0 values, def_no(1) is 1 + (1 + 2) = 4 and value_no(0, 1) is 1
// + 1 + 1 = 3.
int32_t RecordFile::def_no(size_t a) const {
    int32_t n = 0;
    for (size_t i = 0; i < a; ++i) n += 1 + static_cast<int32_t>(attributes[i].values.size());
    return n + 1;
}

int32_t RecordFile::value_no(size_t a, size_t v) const { return def_no(a) + 1 + static_cast<int32_t>(v); }

// A copy without attributes or records still ends with the table's closing zero byte, the 2-byte
// maxrlen and the 2-byte zero record count; removing those 5 bytes leaves the length of everything
// before the table.
size_t RecordFile::table_offset() const {
    RecordFile head = *this;
    head.attributes.clear();
    head.records.clear();
    return head.bytes().size() - 5;  // table end, maxrlen, end of records
}

std::string RecordFile::bytes() const {
    const bool oem = encoding == Encoding::Oem;
    // In OEM files every piece of text, including the values of type-0 attributes, is converted to
    // CP866; values of other types are written as raw bytes.
    auto text = [oem](const std::string& s) { return oem ? cp1251_to_cp866(s) : s; };
    std::string out = text("\xC6-8 \xF4\xE0\xE9");
    put8(out, prop_version);
    if (prop_version >= 172) {
        // Bit 2 marks a title and bit 4 a picture, and each block that is present follows in that
        // order.
        put8(out, (title ? 2 : 0) | (picture ? 4 : 0));
        if (title) {
            put16(out, static_cast<unsigned>(title->size()));
            out += text(*title);
        }
        if (picture) {
            put8(out, 1);
            out.append(picture->begin(), picture->end());
        }
        put16(out, q8_extra ? 1 : 0);
        if (q8_extra) out.append(324, '\x5A');
    }
    out.append(48, '\x33');

    // The Windows form writes its two characters in place of the 16-bit version number, yet the
    // version field still selects the tail written below.
    if (windows_chars.empty()) {
        out += "O_MODEL V1";
        put16(out, static_cast<unsigned>(version));
    } else {
        out += "WINDOWS V1" + windows_chars;
    }
    if (version == 13622) {
        put8(out, 2);  // two fields of the Windows tail
        put16(out, 3);
        out += "abc";
        put16(out, 0);
        out.append(12, '\x44');
    } else if (version >= 13620) {
        out.append(4, '\x55');
    }

    for (const Attribute& a : attributes) {
        // The name's length byte counts its terminating zero, while the comment is stored without
        // one.
        std::string name = text(a.name) + '\0';
        put8(out, static_cast<unsigned>(name.size()));
        out += name;
        put8(out, static_cast<unsigned>(a.comment.size()));
        out += text(a.comment);
        put8(out, a.type);
        out.append(version >= 13620 ? 4 : 3, '\x66');
        for (const std::string& v : a.values) {
            put8(out, 1);
            put16(out, static_cast<unsigned>(v.size()));
            out += a.type == 0 ? text(v) : v;
        }
        put8(out, 0);
    }
    put8(out, 0);

    // Each (attr, item) pair takes 8 bytes, so the default maxrlen is the largest record's pair
    // count times 8, with a floor of 8; records of 1 and 3 pairs give 24.
    size_t largest = 8;
    for (const Record& r : records) largest = std::max(largest, r.size() * 8);
    put16(out, static_cast<uint16_t>(maxrlen ? *maxrlen : static_cast<int16_t>(largest)));
    for (const Record& r : records) {
        put16(out, static_cast<unsigned>(r.size()));
        for (auto [attr, item] : r) {
            put32(out, static_cast<uint32_t>(attr));
            put32(out, static_cast<uint32_t>(item));
        }
    }
    // A zero pair count ends the record list.
    put16(out, 0);
    return out;
}

void RecordFile::write(const std::string& path) const { write_file(path, bytes()); }

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream is checked after the write, so both a failed open and a failed write throw.
    if (!out) throw std::runtime_error("cannot write " + path);
}

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "q82-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer, in place, with the name of the folder it created.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl + "/";
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace q82test
