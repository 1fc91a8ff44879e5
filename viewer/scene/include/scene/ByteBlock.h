// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace q8 {

static_assert(std::endian::native == std::endian::little, "file blocks are little-endian");

// A fixed-size file block kept byte for byte, so that bytes the viewer does
// not interpret survive unchanged; fields are read and written by offset.
template <std::size_t N>
struct ByteBlock {
    static constexpr std::size_t kSize = N;
    std::array<uint8_t, N> bytes{};

    template <class T>
    T get(std::size_t offset) const {
        static_assert(std::is_trivially_copyable_v<T>);
        T value;
        std::memcpy(&value, bytes.data() + offset, sizeof(T));
        return value;
    }
    template <class T>
    void set(std::size_t offset, const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        std::memcpy(bytes.data() + offset, &value, sizeof(T));
    }
};

}  // namespace q8
