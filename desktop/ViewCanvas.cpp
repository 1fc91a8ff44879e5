// SPDX-License-Identifier: MIT
#include "ViewCanvas.h"

namespace q8 {

QImage ToImage(const RgbaImage& picture, qreal devicePixelRatio) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    QImage image(picture.pixels.data(), picture.width, picture.height, picture.width * 4,
                 QImage::Format_RGBA8888);
    QImage copy = image.copy();  // the picture's bytes may go before the image does
    copy.setDevicePixelRatio(devicePixelRatio);
    return copy;
}

}  // namespace q8
