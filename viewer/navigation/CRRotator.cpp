#include "navigation/CRRotator.h"

#include "render/GL.h"
#include "scene/SceneData.h"

namespace q8 {

void CRRotator::Apply() {
    const SceneExtents& c = camera_->extents;
    const Point3d eye = c.eye(), target = c.target(), up = c.up();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(eye.x, eye.y, eye.z, target.x, target.y, target.z, up.x, up.y, up.z);
}

}  // namespace q8
