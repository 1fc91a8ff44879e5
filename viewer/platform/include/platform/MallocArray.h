// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <type_traits>

namespace q8 {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

// Large arrays of plain records. Uninitialised arrays skip the zero fill for
// data that is written whole anyway; zeroed arrays come from calloc, whose
// fresh pages cost nothing until touched. Null when the memory is not there.
template <class T>
using MallocArray = std::unique_ptr<T[], FreeDeleter>;

template <class T>
MallocArray<T> AllocateUninitialised(std::size_t count) {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    if (count == 0) count = 1;
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) return nullptr;  // the size would wrap
    return MallocArray<T>(static_cast<T*>(std::malloc(count * sizeof(T))));
}

template <class T>
MallocArray<T> AllocateZeroed(std::size_t count) {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    if (count == 0) count = 1;
    return MallocArray<T>(static_cast<T*>(std::calloc(count, sizeof(T))));
}

}  // namespace q8
