// SPDX-License-Identifier: MIT
#pragma once

#include "math/CMatrix.h"

namespace q8 {

// What turns the normals of a body placed by a column-order matrix: the
// inverse transpose of its upper-left 3 x 3 up to a positive factor, which
// is how GL's lighting turns them.
class NormalTurn {
  public:
    explicit NormalTurn(const Matrix4d& t) {
        double m[3][3];  // [row][column]
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) m[r][c] = t[static_cast<std::size_t>(4 * c + r)];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
                cofactor_[r][c] = m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1];
            }
        det_ = m[0][0] * cofactor_[0][0] + m[0][1] * cofactor_[0][1] + m[0][2] * cofactor_[0][2];
    }

    // The 3 x 3's determinant: negative for a mirroring placement.
    double Determinant() const { return det_; }

    // The normal (x, y, z) turned, not normalised.
    Point3d operator()(double x, double y, double z) const {
        const double sign = det_ < 0 ? -1.0 : 1.0;
        return {sign * (cofactor_[0][0] * x + cofactor_[0][1] * y + cofactor_[0][2] * z),
                sign * (cofactor_[1][0] * x + cofactor_[1][1] * y + cofactor_[1][2] * z),
                sign * (cofactor_[2][0] * x + cofactor_[2][1] * y + cofactor_[2][2] * z)};
    }

  private:
    double cofactor_[3][3];
    double det_ = 1.0;
};

}  // namespace q8
