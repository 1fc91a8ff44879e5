// SPDX-License-Identifier: MIT
#pragma once

namespace q8 {

struct RectD {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Window-to-viewport map with one uniform scale; y runs downwards on the screen.
class CWV {
  public:
    CWV();
    void SetWindow(const RectD& window);
    void SetViewport(const RectD& viewport);
    // Viewport (screen) coordinates back to window coordinates.
    double BackX(double X) const { return (X - ox_) / kx_; }
    double BackY(double Y) const { return (Y - oy_) / ky_; }
    double Kx() const { return kx_; }
    double Ky() const { return ky_; }

  private:
    void Update();

    RectD window_, viewport_;
    double kx_ = 1, ky_ = 1, ox_ = 0, oy_ = 0;
};

}  // namespace q8
