// SPDX-License-Identifier: MIT
#include "RecordReader.h"

namespace q82test {

RecordReader::RecordReader(std::string path, std::vector<Request> requests)
    : path_(std::move(path)), req_(std::move(requests)) {
    for (Request& r : req_) {
        strs_.emplace_back(static_cast<size_t>(r.len > 0 ? r.len : 0) + 1 + 8, '#');  // slack shows overruns
        types_.push_back(r.type);
        lens_.push_back(r.len);
    }
    // Pointers are taken in a second pass, after every string has been added, because emplace_back
    // can reallocate strs_ and move the earlier buffers.
    for (size_t j = 0; j < req_.size(); ++j) {
        name_ptrs_.push_back(req_[j].name.data());
        str_ptrs_.push_back(strs_[j].data());
    }
    // The -1 values make any output the call leaves untouched stand out.
    items_.assign(req_.size(), -1);
    nums_.assign(req_.size(), -1.0);
}

int RecordReader::next() {
    // The walk variables are members passed by address, so whatever one call leaves in them is
    // what the next call starts from.
    return ReadNextRecord(path_.c_str(), &maxrlen, &oem_flag, &ver, &attr_seek, &record_seek,
                          static_cast<int16_t>(req_.size()), name_ptrs_.data(), types_.data(), lens_.data(),
                          str_ptrs_.data(), nums_.data(), items_.data());
}

}  // namespace q82test
