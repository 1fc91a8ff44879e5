// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace q8 {

// A small streaming JSON writer: commas and nesting are tracked, strings are
// escaped (bytes that are not UTF-8 become U+FFFD, so the output is always
// valid JSON), doubles round-trip, non-finite numbers are null.
class JsonWriter {
  public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);
    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(double number);
    JsonWriter& value(long long number);
    JsonWriter& value(int number) { return value(static_cast<long long>(number)); }
    JsonWriter& value(bool flag);
    JsonWriter& null();
    template <class Range>
    JsonWriter& array(const Range& numbers) {
        beginArray();
        for (auto n : numbers) value(static_cast<double>(n));
        return endArray();
    }

    const std::string& str() const { return out_; }

  private:
    void separate();

    std::string out_;
    std::vector<bool> first_;  // per open container: no element written yet
    bool afterKey_ = false;
};

}  // namespace q8
