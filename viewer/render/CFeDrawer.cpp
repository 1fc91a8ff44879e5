#include "render/CFeDrawer.h"

#include "scene/SceneReader.h"

namespace q8 {

bool CFeDrawer::LoadScene(SceneSource& file) { return q8::LoadScene(file, *document_, root_); }

}  // namespace q8
