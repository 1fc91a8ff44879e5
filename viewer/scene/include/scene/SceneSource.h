// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#include "scene/ByteBlock.h"

namespace q8 {

// A read cursor over a scene file held in memory. Every read is bounded by
// the bytes that remain: a short read fails and leaves the cursor at the end,
// so a truncated file can never be read past.
class SceneSource {
  public:
    explicit SceneSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    std::size_t remaining() const { return bytes_.size() - pos_; }

    bool read(void* out, std::size_t count) {
        if (remaining() < count) {
            pos_ = bytes_.size();
            return false;
        }
        std::memcpy(out, bytes_.data() + pos_, count);
        pos_ += count;
        return true;
    }

    template <class T>
    requires std::is_arithmetic_v<T>
    bool read(T& value) { return read(&value, sizeof(T)); }

    template <std::size_t N>
    bool read(ByteBlock<N>& block) {
        return read(block.bytes.data(), N);
    }

    // Hands out `count` bytes in place, without a copy.
    bool take(std::size_t count, std::span<const uint8_t>& part) {
        if (remaining() < count) {
            pos_ = bytes_.size();
            return false;
        }
        part = bytes_.subspan(pos_, count);
        pos_ += count;
        return true;
    }

  private:
    std::span<const uint8_t> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace q8
