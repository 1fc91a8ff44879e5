// SPDX-License-Identifier: MIT
#pragma once

#include "platform/GlSurface.h"

namespace q8 {

// Makes a surface's context current for one scope of GL work outside the
// host's paints (picking, a query, fitting a picture) and lets it go again
// at the scope's end. A context that was current already (inside a paint,
// or the only one of an off-screen renderer) stays current.
class GlCurrent {
  public:
    explicit GlCurrent(IGlSurface* surface)
        : surface_(surface),
          wasCurrent_(surface != nullptr && surface->IsCurrent()),
          current_(wasCurrent_ || (surface != nullptr && surface->MakeCurrent())) {}
    ~GlCurrent() {
        if (current_ && !wasCurrent_) surface_->DoneCurrent();
    }
    GlCurrent(const GlCurrent&) = delete;
    GlCurrent& operator=(const GlCurrent&) = delete;

    // False when the context could not be made current: no GL may be done.
    explicit operator bool() const { return current_; }

  private:
    IGlSurface* surface_;
    bool wasCurrent_;
    bool current_;
};

}  // namespace q8
