#include "app/CQ8OrviDoc.h"

#include "platform/FileBytes.h"
#include "render/CFeDrawer.h"

namespace q8 {

bool CQ8OrviDoc::ReadScene(const std::string& path, CFeDrawer& drawer) {
    path_ = path;
    lastRecordId = 0;
    FileBytes file;
    if (!ReadWholeFile(path, file)) return false;
    SceneSource source(file.bytes());
    return drawer.LoadScene(source);
}

std::string CQ8OrviDoc::LoadErrorMessage() const {
    return "Ошибка в " + path_ + " (" + std::to_string(lastRecordId) + ")!";
}

}  // namespace q8
