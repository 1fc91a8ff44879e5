// SPDX-License-Identifier: MIT
#pragma once

namespace q8 {

class CNumEdit;

// An up-down control that counts nothing itself: each click tells its
// numeric buddy to add or subtract its increment. Its own position stays
// near the middle of 0 … 1000 so that it never stops at an end. Without a
// numeric buddy every forwarding operation does nothing.
class CNumSpinCtrl {
  public:
    static constexpr int kRangeMin = 0;
    static constexpr int kRangeMax = 1000;
    static constexpr int kMiddle = 500;

    void SetDelta(float delta);
    float GetDelta() const;  // 0 without a numeric buddy
    // The buddy is not owned; null for none. A numeric buddy is set to 0.
    void SetBuddy(CNumEdit* buddy);
    CNumEdit* GetBuddy() const { return buddy_; }
    void GetRange(float& minimum, float& maximum) const;
    void SetRange(float minimum, float maximum);
    float GetPos() const;  // the buddy's value; 0 without a numeric buddy
    void SetPos(float value);

    // The control's own position and range.
    int Position() const { return position_; }

    // A click (the change notification) of `change` steps: the buddy's value
    // moves by it, and the own position is put back to the middle first
    // when the move would reach either end. Always allowed.
    bool DeltaPos(int change);

  private:
    CNumEdit* buddy_ = nullptr;
    int position_ = kMiddle;
};

}  // namespace q8
