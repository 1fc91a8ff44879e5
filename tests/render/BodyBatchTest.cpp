// SPDX-License-Identifier: MIT
// Which GL calls a run of bodies turns into: neighbours that need no change
// share a draw, and only what changes is set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/BodyBatch.h"

namespace q8 {
namespace {

// Each BodyCalls callback appends a short token, so the calls for a whole run can be compared
// against one string; every token ends in a space except "close".
class CallLog final : public BodyCalls {
  public:
    std::string log;
    void Open() override { log += "open "; }
    // Only element 12 of the matrix is logged; the two kPlaces differ only there, so the log reads
    // "transform0" or "transform1".
    void SetTransform(const Matrix4d& t) override { log += "transform" + std::to_string(int(t[12])) + " "; }
    void SetArrays(const MeshSlot& slot, const float* texCoords) override {
        // The token is "arrays" plus the buffer number, then "i" for an indexed slot and "+uv"
        // when texture coordinates come along; for example buffer 0 with coordinates gives
        // "arrays0+uv ".
        log +=
            "arrays" + std::to_string(slot.buffer) + (slot.indexed ? "i" : "") + (texCoords ? "+uv " : " ");
    }
    void SetSides(bool twoSided) override { log += twoSided ? "two " : "one "; }
    void SetMaterial(const BodyLook& look) override {
        // The diffuse red stands for the material, since PieceOf writes Body::material there.
        log += "mat" + std::to_string(int(look.diffuse[0])) + " ";
    }
    void Draw(const std::vector<int>& firsts, const std::vector<int>& counts) override {
        log += "draw";
        // Each range is logged as first:count, separated by commas, so one draw of two ranges
        // reads "draw0:3,6:3 ".
        for (std::size_t i = 0; i < firsts.size(); ++i)
            log += (i ? "," : "") + std::to_string(firsts[i]) + ":" + std::to_string(counts[i]);
        log += " ";
    }
    void Close() override { log += "close"; }
};

// Two placements that are equal apart from element 12, the value that SetTransform logs.
const Matrix4d kPlaces[2] = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
                             {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1}};
// Only whether this pointer is passed matters to the log, not the values it points to.
const float kUv[2] = {0, 0};

// A body: `material` 0 sets none, else its diffuse red; `place` 0 or 1.
struct Body {
    int material = 1;
    bool twoSided = true;
    int place = 0;
    unsigned buffer = 1;
    int first = 0;
    // Corners counted from `first`; the default of 3 is one triangle.
    int corners = 3;
    bool textured = false;
    bool indexed = false;  // a simplified level: `first` and `corners` count indices
};

BodyPiece PieceOf(const Body& b) {
    BodyPiece piece;
    piece.look.twoSided = b.twoSided;
    // Material 0 clears setsMaterial, so the material in effect is kept.
    piece.look.setsMaterial = b.material != 0;
    piece.look.diffuse[0] = static_cast<float>(b.material);
    piece.transform = &kPlaces[b.place];
    // The slot gets its buffer and first corner, with both pointer members null.
    piece.slot = {b.buffer, nullptr, nullptr, b.first};
    piece.slot.indexed = b.indexed;
    piece.corners = b.corners;
    // Texture coordinates are passed only for a textured body, which CallLog shows as "+uv".
    piece.texCoords = b.textured ? kUv : nullptr;
    return piece;
}

TEST(BodyBatch, NeighboursThatNeedNoChangeShareADraw) {
    struct Case {
        const char* what;
        std::vector<Body> bodies;
        const char* calls;
    };
    // In the first case the ranges 0:3, 3:3 and 6:6 follow each other with nothing else changing,
    // so they merge into the single range 0:12.
    const Case cases[] = {
        {"alike and adjacent: one range",
         {{.first = 0}, {.first = 3}, {.first = 6, .corners = 6}},
         "open transform0 arrays1 two mat1 draw0:12 close"},
        {"a gap (a hidden body) between alike bodies: two ranges of one draw",
         {{.first = 0}, {.first = 6}},
         "open transform0 arrays1 two mat1 draw0:3,6:3 close"},
        {"a body that sets no material keeps the one in effect",
         {{.first = 0}, {.material = 0, .first = 3}},
         "open transform0 arrays1 two mat1 draw0:6 close"},
        {"a new material ends the draw; coming back sets it again",
         {{.first = 0}, {.material = 2, .first = 3}, {.first = 6}},
         "open transform0 arrays1 two mat1 draw0:3 mat2 draw3:3 mat1 draw6:3 close"},
        {"other sides, other placement, other buffer: only that is set",
         {{.first = 0},
          {.twoSided = false, .first = 3},
          {.twoSided = false, .place = 1, .first = 6},
          {.twoSided = false, .place = 1, .buffer = 2, .first = 0}},
         "open transform0 arrays1 two mat1 draw0:3 one draw3:3 transform1 draw6:3 arrays2 draw0:3 close"},
        {"a material set for the front only is set again for both sides",
         {{.twoSided = false, .first = 0}, {.first = 3}},
         "open transform0 arrays1 one mat1 draw0:3 two mat1 draw3:3 close"},
        {"a body without corners still sets its material",
         {{.first = 0}, {.material = 2, .first = 3, .corners = 0}, {.material = 2, .first = 3}},
         "open transform0 arrays1 two mat1 draw0:3 mat2 draw3:3 close"},
        {"texture coordinates go with their own body only",
         {{.first = 0}, {.buffer = 0, .first = 0, .textured = true}, {.first = 3}},
         "open transform0 arrays1 two mat1 draw0:3 arrays0+uv draw0:3 arrays1 draw3:3 close"},
        {"simplified bodies: adjacent index ranges share a draw, other arrays end it",
         {{.first = 0}, {.first = 0, .indexed = true}, {.first = 3, .indexed = true}, {.first = 3}},
         "open transform0 arrays1 two mat1 draw0:3 arrays1i draw0:6 arrays1 draw3:3 close"},
        {"nothing at all", {}, ""},
    };
    // A fresh CallLog for each case keeps logs from mixing.
    for (const Case& c : cases) {
        CallLog log;
        {
            // The batch lives in its own scope, so it is destroyed before the log is checked; the
            // expected strings end in "close" from that point, and a batch with no bodies logs
            // nothing at all.
            BodyBatch batch(log);
            for (const Body& b : c.bodies) batch.Add(PieceOf(b));
        }
        EXPECT_EQ(log.log, c.calls) << c.what;
    }
}

// Anything drawn between bodies may change GL state: after Close the batch
// sets everything again, even values it had set before.
TEST(BodyBatch, AfterCloseEverythingIsSetAgain) {
    CallLog log;
    BodyBatch batch(log);
    batch.Add(PieceOf({.first = 0}));
    // Close ends the run: the next Add opens again and sets the transform, arrays, sides and
    // material again, although they are unchanged.
    batch.Close();
    batch.Add(PieceOf({.first = 3}));
    // Flush issues the pending draw but does not close: the next body sets nothing, and it is
    // drawn in a draw of its own ("draw3:3 draw6:3") even though its range follows on.
    batch.Flush();
    batch.Add(PieceOf({.first = 6}));
    batch.Close();
    EXPECT_EQ(log.log,
              "open transform0 arrays1 two mat1 draw0:3 close"
              "open transform0 arrays1 two mat1 draw3:3 draw6:3 close");
}

}  // namespace
}  // namespace q8
