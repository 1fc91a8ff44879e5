// SPDX-License-Identifier: MIT
#include "render/BodyBatch.h"

namespace q8 {

// A look that sets no material is always in effect. Otherwise the material last sent must match,
// and a two-sided material serves a one-sided look but not the reverse.
bool BodyBatch::MaterialInEffect(const BodyLook& look) const {
    return !look.setsMaterial ||
           (materialKnown_ && look.SameMaterialAs(material_) && (material_.twoSided || !look.twoSided));
}

// Any change of transform, arrays or look flushes the queued ranges first, so they are drawn under
// the state they were queued with. After that only the state that changed is sent to calls_.
void BodyBatch::Add(const BodyPiece& piece) {
    const bool sameTransform = open_ && *piece.transform == transform_;
    const bool sameArrays = open_ && piece.slot.SameArrays(arrays_) && piece.texCoords == texCoords_;
    const bool sameLook =
        open_ && sidesKnown_ && piece.look.twoSided == twoSided_ && MaterialInEffect(piece.look);
    if (!(sameTransform && sameArrays && sameLook)) Flush();
    if (!open_) {
        calls_.Open();
        open_ = true;
        // A fresh batch knows nothing of sides or material, which forces SetSides and SetMaterial
        // for its first piece.
        sidesKnown_ = materialKnown_ = false;
    }
    if (!sameTransform) {
        transform_ = *piece.transform;
        calls_.SetTransform(transform_);
    }
    if (!sameArrays) {
        arrays_ = piece.slot;
        texCoords_ = piece.texCoords;
        calls_.SetArrays(arrays_, texCoords_);
    }
    if (!sidesKnown_ || piece.look.twoSided != twoSided_) {
        calls_.SetSides(piece.look.twoSided);
        twoSided_ = piece.look.twoSided;
        sidesKnown_ = true;
    }
    if (!MaterialInEffect(piece.look)) {
        calls_.SetMaterial(piece.look);
        material_ = piece.look;
        materialKnown_ = true;
    }
    // A piece without corners still updates the state but queues no range.
    if (piece.corners <= 0) return;
    // Adjacent ranges merge: first 0 with count 6, then a piece at first 6 with 3 corners, gives
    // first 0 with count 9.
    if (!counts_.empty() && firsts_.back() + counts_.back() == piece.slot.first)
        counts_.back() += piece.corners;
    else {
        firsts_.push_back(piece.slot.first);
        counts_.push_back(piece.corners);
    }
}

void BodyBatch::Flush() {
    // Draws only when ranges are queued; the batch stays open for further pieces.
    if (!counts_.empty()) calls_.Draw(firsts_, counts_);
    firsts_.clear();
    counts_.clear();
}

void BodyBatch::Close() {
    // Flushing before Close makes the queued ranges draw before the batch is closed; a batch that
    // was never opened is not closed.
    Flush();
    if (open_) calls_.Close();
    open_ = false;
}

}  // namespace q8
