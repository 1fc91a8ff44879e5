// SPDX-License-Identifier: MIT
#pragma once

#include <deque>

namespace q8 {

// A history that keeps the newest depth + 1 entries: a push onto a stack that
// already held more than `depth` entries drops the oldest one afterwards.
template <class T>
class BoundedStack {
  public:
    explicit BoundedStack(int depth) : depth_(depth) {}

    void Push(const T& item) {
        const bool full = static_cast<long>(items_.size()) > depth_;
        items_.push_back(item);
        if (full) items_.pop_front();
    }
    // The count before the pop; 0 (and `out` untouched) when empty.
    int Pop(T& out) {
        const int count = Count();
        if (count == 0) return 0;
        out = items_.back();
        items_.pop_back();
        return count;
    }
    int Count() const { return static_cast<int>(items_.size()); }
    void Clear() { items_.clear(); }

  private:
    long depth_;
    std::deque<T> items_;
};

}  // namespace q8
