// SPDX-License-Identifier: MIT
#include "scene/NodeRecord.h"

namespace q8 {

// Transposes the file's matrix, then divides its translation by the scene scale.
void ConvertTransform(Matrix4d& m, double scale) {
    const CMatrix math;
    math.Transpose(m);
    math.DivideTranslation(m, scale);
}

}  // namespace q8
