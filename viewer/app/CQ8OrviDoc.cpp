#include "app/CQ8OrviDoc.h"

#include <algorithm>
#include <filesystem>

#include "materials/CBrepObjBinding.h"
#include "materials/COrviMaterial.h"
#include "platform/FileBytes.h"
#include "platform/TextEncoding.h"
#include "render/CFeDrawer.h"

namespace q8 {

CQ8OrviDoc::CQ8OrviDoc() = default;
CQ8OrviDoc::~CQ8OrviDoc() = default;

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

int CQ8OrviDoc::AttachLibrary(const std::string& path, IPlatform& platform, CFeDrawer& drawer,
                              bool warnMissing) {
    DetachLibrary(drawer);
    auto library = std::make_unique<COrviMaterial>(platform);
    if (library->OpenLibrary(path) != 1) return 0;
    library_ = std::move(library);
    materialLibrary = library_.get();
    ++libraryGeneration;
    drawer.BindAll(platform, warnMissing);
    return 1;
}

void CQ8OrviDoc::DetachLibrary(CFeDrawer& drawer) {
    // Bodies point into the library: they let go before it does.
    UnbindMaterials(drawer.Root());
    materialLibrary = nullptr;
    library_.reset();
    ++libraryGeneration;
}

bool CQ8OrviDoc::LoadBackgroundPicture(const std::string& path) {
    backgroundPicture.picture = COrviMaterial::LoadBackgroundPicture(path);
    return !backgroundPicture.empty();
}

std::string CQ8OrviDoc::ResolveScenePath(const std::string& cp1251Name) const {
    namespace fs = std::filesystem;
    std::string name = Cp1251ToUtf8(cp1251Name);
    std::replace(name.begin(), name.end(), '\\', '/');
    std::error_code error;
    if (name.empty() || fs::exists(name, error)) return name;
    const fs::path folder = fs::path(path_).parent_path();
    for (const fs::path& candidate : {folder / name, folder / fs::path(name).filename()})
        if (fs::exists(candidate, error)) return candidate.string();
    return name;
}

}  // namespace q8
