// SPDX-License-Identifier: MIT
#include "navigation/CNumSpinCtrl.h"

#include <algorithm>

#include "navigation/CNumEdit.h"

namespace q8 {

void CNumSpinCtrl::SetDelta(float delta) {
    if (buddy_) buddy_->SetDelta(delta);
}

float CNumSpinCtrl::GetDelta() const {
    return buddy_ ? buddy_->GetDelta() : 0.0f;
}

void CNumSpinCtrl::SetBuddy(CNumEdit* buddy) {
    buddy_ = buddy;
    // A new buddy is set to show 0. SetValue refuses this when 0 lies outside the buddy's range,
    // and the buddy's text then stays as it was.
    if (buddy_) buddy_->SetValue(0.0f);
}

void CNumSpinCtrl::GetRange(float& minimum, float& maximum) const {
    if (buddy_) buddy_->GetRange(minimum, maximum);
}

void CNumSpinCtrl::SetRange(float minimum, float maximum) {
    if (buddy_) buddy_->SetRange(minimum, maximum);
}

float CNumSpinCtrl::GetPos() const {
    return buddy_ ? buddy_->GetValue() : 0.0f;
}

void CNumSpinCtrl::SetPos(float value) {
    if (!buddy_) return;
    // Setting a position directly recentres the spin position, so later steps start from the
    // middle of its range.
    position_ = kMiddle;
    buddy_->SetValue(value);
}

bool CNumSpinCtrl::DeltaPos(int change) {
    if (!buddy_) return true;
    const auto reached = [&] { return static_cast<long long>(position_) + change; };
    // When a step would reach either end of the spin range, the position first returns to kMiddle.
    // `reached` is a lambda, so the clamp below sees the recentred value.
    if (reached() <= kRangeMin || reached() >= kRangeMax) position_ = kMiddle;
    buddy_->ChangeAmount(change);
    position_ = static_cast<int>(std::clamp<long long>(reached(), kRangeMin, kRangeMax));
    return true;
}

}  // namespace q8
