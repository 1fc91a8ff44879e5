// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "SceneWriter.h"
#include "scene/COpenGLLamp.h"

namespace q8 {
namespace {

// The writer builds the lamp block in file layout and its bytes are copied to the start of the
// record, so the lamp reads exactly what a scene file would hold.
LampRecord RecordOf(const test::LampSpec& spec) {
    LampRecord record;
    const test::Bytes b = test::SceneWriter::lampBlock(spec);
    std::copy(b.begin(), b.end(), record.bytes.begin());
    return record;
}

TEST(COpenGLLamp, ReadsTheFileRecordInSceneUnits) {
    test::LampSpec spec{.off = 5,
                        .extra = 77,
                        .cutoff = 90,
                        .range = 0.0,
                        .w = 1,
                        .position = {10, 20, 30},
                        .target = {0, 0, -10},
                        .colour = 0x00FF8000,
                        .diffuse = 0.5,
                        .specular = 0.25,
                        .size = 40};
    COpenGLLamp lamp;
    // Lengths are divided by the scale 10: position (10, 20, 30) becomes (1, 2, 3) and target z
    // -10 becomes -1, while w stays 1.
    lamp.FromRecord(RecordOf(spec), 10.0);
    EXPECT_FALSE(lamp.IsOn());  // any non-zero value switches the lamp off
    EXPECT_EQ(lamp.Extra(), 77);
    EXPECT_EQ(lamp.Cutoff(), 90);
    EXPECT_EQ(lamp.AttenuationRange(), 1.0);  // 0 in the file
    EXPECT_EQ(lamp.Position(), (Vec4f{1, 2, 3, 1}));
    EXPECT_EQ(lamp.Target(), (Vec4f{0, 0, -1, 1}));
    // The colour's lowest byte is red: 0x00FF8000 gives red 0x00, green 0x80 = 128/255 and blue
    // 0xFF = 1.
    EXPECT_FLOAT_EQ(lamp.Colour()[0], 0.f);
    EXPECT_FLOAT_EQ(lamp.Colour()[1], 128.f / 255.f);
    EXPECT_FLOAT_EQ(lamp.Colour()[2], 1.f);
    EXPECT_EQ(lamp.Size(), 40.f);  // the symbol size stays in file units
}

// FromRecord divides by 4 and ToRecord multiplies back, so the record, including off 1 and extra
// -5, must come back byte for byte.
TEST(COpenGLLamp, RecordRoundTripsThroughToRecord) {
    test::LampSpec spec{.off = 1,
                        .extra = -5,
                        .cutoff = 45,
                        .range = 2.5,
                        .w = 1,
                        .position = {100, -200, 300},
                        .target = {1, 2, 3},
                        .colour = 0x00123456,
                        .diffuse = 0.75,
                        .specular = 0.5,
                        .size = 12};
    COpenGLLamp lamp;
    lamp.FromRecord(RecordOf(spec), 4.0);
    LampRecord back;
    lamp.ToRecord(back, 4.0);
    EXPECT_EQ(back.bytes, RecordOf(spec).bytes);
}

TEST(COpenGLLamp, VectorsShareOneScratch) {
    COpenGLLamp lamp;
    lamp.SetColour(1.f, 0.5f, 0.25f, 1.f);
    lamp.SetDiffuse(0.5f);
    lamp.SetSpecular(2.f);
    // Diffuse is the colour times 0.5, (0.5, 0.25, 0.125), with alpha left at 1.
    const Vec4f& diffuse = lamp.DiffuseVector();
    EXPECT_EQ(diffuse, (Vec4f{0.5f, 0.25f, 0.125f, 1.f}));
    // SpecularVector writes the colour times 2 into the same storage that the diffuse reference
    // points at.
    lamp.SpecularVector();
    EXPECT_EQ(diffuse, (Vec4f{2.f, 1.f, 0.5f, 1.f}));  // the same storage, overwritten

    lamp.SetPosition(1, 2, 3, 1);
    lamp.SetTarget(0, 0, 0, 0);
    // The direction's x, y and z are the target minus the position: (0 - 1, 0 - 2, 0 - 3).
    EXPECT_EQ(lamp.SpotDirection(), (Vec4f{-1, -2, -3, 0}));
}

TEST(COpenGLLamp, ColourRefPacksTruncatedBytes) {
    COpenGLLamp lamp;
    lamp.SetColourRef(0x00A0B0C0);
    EXPECT_EQ(lamp.ColourRef(), 0x00A0B0C0);
    // Channels are truncated, not rounded: 0.999 * 255 = 254.745 gives 254 and 0.5 * 255 = 127.5
    // gives 127, with blue 0 in the third byte.
    lamp.SetColour(0.999f, 0.5f, 0.0f, 1.f);
    EXPECT_EQ(lamp.ColourRef(), 254 | 127 << 8);
    lamp.SetOff(7);
    EXPECT_FALSE(lamp.IsOn());
    lamp.SetOff(0);
    EXPECT_TRUE(lamp.IsOn());
}

}  // namespace
}  // namespace q8
