// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>

#include "navigation/ViewpointList.h"
#include "platform/TextEncoding.h"

namespace q8 {
namespace {

TEST(Utf8ToCp1251, ConvertsCyrillicAndMarksWhatCp1251Lacks) {
    struct Case {
        const char* utf8;
        std::string cp1251;
    } cases[] = {
        {"Вектор 1", "\xC2\xE5\xEA\xF2\xEE\xF0 1"},
        {"Ёё№€", "\xA8\xB8\xB9\x88"},
        {"日本", "??"},                 // not in the code page
        {"a\xC3(b", "a?(b"},            // a lead byte without its continuation
        {"\xE0\x80\xAF", "???"},        // an overlong encoding of '/'
        {"\xED\xA0\x80", "???"},        // a surrogate
        {"x\xF0\x9F\x98\x80y", "x?y"},  // a character beyond the BMP
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp1251);
    }
    // Every CP1251 byte but the unassigned 0x98 comes back from its UTF-8 form.
    for (int b = 1; b < 256; ++b) {
        if (b == 0x98) continue;
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(one)), one) << b;
    }
}

TEST(ViewpointName, KeepsThirtyOneBytesOfCp1251) {
    _VECTOR_VIEW v;
    std::memset(v.name, 'z', sizeof v.name);
    const std::string forty = "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ";
    SetViewpointNameUtf8(v, forty);
    EXPECT_EQ(ViewpointName(v), std::string(31, '\xC6'));
    EXPECT_EQ(v.name[31], '\0');
    EXPECT_EQ(ViewpointNameUtf8(v), forty.substr(0, 62));

    SetViewpointName(v, "ab");  // a shorter name clears the rest of the field
    for (std::size_t i = 2; i < sizeof v.name; ++i) EXPECT_EQ(v.name[i], '\0') << i;

    std::memset(v.name, 'q', sizeof v.name);  // from a file, without a NUL
    EXPECT_EQ(ViewpointName(v), std::string(32, 'q'));
}

TEST(ViewpointList, InitialAndRememberedViewpoints) {
    const LensState lens{45.0, 0.01, 10.0, 0.002, -0.001};
    ViewpointList list = {_VECTOR_VIEW{}, _VECTOR_VIEW{}};
    RecordInitialViewpoint(list, {1, 2, 3}, {0, 0, 0}, {0, 0, 1}, lens);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(ViewpointName(list[0]), "");
    EXPECT_EQ(list[0].eye.y, 2.0);
    EXPECT_EQ(list[0].up.z, 1.0);

    EXPECT_EQ(RememberViewpoint(list, {4, 5, 6}, {1, 1, 1}, {0, 1, 0}, lens), 1u);
    EXPECT_EQ(RememberViewpoint(list, {7, 8, 9}, {1, 1, 1}, {0, 0, 1}, {30.0, 0.01, 10.0, 0.0, 0.0}), 2u);
    EXPECT_EQ(ViewpointNameUtf8(list[1]), "Вектор 1");
    EXPECT_EQ(ViewpointNameUtf8(list[2]), "Вектор 2");

    const _VECTOR_VIEW& v = list[1];
    EXPECT_EQ(v.eye.z, 6.0);
    EXPECT_EQ(v.target.x, 1.0);
    EXPECT_EQ(v.up.y, 1.0);
    const LensState back = LensOf(v);
    EXPECT_EQ(back.fieldOfView, 45.0);
    EXPECT_EQ(back.nearDistance, 0.01);
    EXPECT_EQ(back.farDistance, 10.0);
    EXPECT_EQ(back.shiftX, 0.002);
    EXPECT_EQ(back.shiftY, -0.001);
}

}  // namespace
}  // namespace q8
