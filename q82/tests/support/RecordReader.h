// SPDX-License-Identifier: MIT
// Drives ReadNextRecord the way a caller does: one set of walk variables and
// request arrays, reused from call to call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "q82.h"

namespace q82test {

struct Request {
    std::string name;  // CP1251
    int16_t type = 0;
    int16_t len = 257;
};

class RecordReader {
public:
    RecordReader(std::string path, std::vector<Request> requests);

    int next();  // the ReadNextRecord result

    const std::string& str(size_t j) const { return strs_[j]; }  // up to its terminator
    std::string text(size_t j) const { return strs_[j].c_str(); }
    double num(size_t j) const { return nums_[j]; }
    int16_t item(size_t j) const { return items_[j]; }
    void fill_str(size_t j, char c) { strs_[j].assign(strs_[j].size(), c); }

    int16_t maxrlen = 0, oem_flag = 0, ver = 0;
    int32_t attr_seek = 0, record_seek = 0;

private:
    std::string path_;
    std::vector<Request> req_;
    std::vector<std::string> strs_;
    std::vector<char*> name_ptrs_, str_ptrs_;
    std::vector<int16_t> types_, lens_, items_;
    std::vector<double> nums_;
};

}  // namespace q82test
