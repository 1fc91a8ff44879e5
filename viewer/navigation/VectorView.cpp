// SPDX-License-Identifier: MIT
#include "navigation/VectorView.h"

#include <algorithm>
#include <cstring>

#include "platform/TextEncoding.h"

namespace q8 {

// Fills the position and lens fields only; callers that want a name set it afterwards, as
// RememberViewpoint does.
_VECTOR_VIEW MakeViewpoint(const Point3d& eye, const Point3d& target, const Point3d& up,
                           const LensState& lens) {
    _VECTOR_VIEW v;
    v.eye = eye;
    v.target = target;
    v.up = up;
    v.nearDistance = lens.nearDistance;
    v.farDistance = lens.farDistance;
    v.fieldOfView = lens.fieldOfView;
    v.shiftX = lens.shiftX;
    v.shiftY = lens.shiftY;
    return v;
}

// The braced values must follow LensState's order: field of view, near, far, shift x, shift y.
LensState LensOf(const _VECTOR_VIEW& viewpoint) {
    return {viewpoint.fieldOfView, viewpoint.nearDistance, viewpoint.farDistance, viewpoint.shiftX,
            viewpoint.shiftY};
}

// The stored name need not end in a NUL: the search stops at kNameSize, so a full buffer yields
// all kNameSize bytes.
std::string_view ViewpointName(const _VECTOR_VIEW& viewpoint) {
    const char* end = std::find(viewpoint.name, viewpoint.name + _VECTOR_VIEW::kNameSize, '\0');
    return {viewpoint.name, static_cast<std::size_t>(end - viewpoint.name)};
}

std::string ViewpointNameUtf8(const _VECTOR_VIEW& viewpoint) {
    return Cp1251ToUtf8(ViewpointName(viewpoint));
}

void SetViewpointName(_VECTOR_VIEW& viewpoint, std::string_view cp1251) {
    // A NUL inside the text would end the stored name there anyway.
    cp1251 = cp1251.substr(0, std::min(cp1251.find('\0'), _VECTOR_VIEW::kMaxNameLength));
    // Zeroing first clears the bytes a longer earlier name left behind.
    std::memset(viewpoint.name, 0, sizeof viewpoint.name);
    std::memcpy(viewpoint.name, cp1251.data(), cp1251.size());
}

// The length limit counts CP1251 bytes after conversion, not UTF-8 bytes.
void SetViewpointNameUtf8(_VECTOR_VIEW& viewpoint, std::string_view utf8) {
    SetViewpointName(viewpoint, Utf8ToCp1251(utf8));
}

}  // namespace q8
