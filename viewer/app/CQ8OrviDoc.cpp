#include "app/CQ8OrviDoc.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "materials/COrviMaterial.h"
#include "platform/FileBytes.h"
#include "platform/TextEncoding.h"
#include "render/CFeDrawer.h"
#include "scene/SceneReader.h"

namespace q8 {

CQ8OrviDoc::CQ8OrviDoc() = default;
CQ8OrviDoc::~CQ8OrviDoc() = default;

bool CQ8OrviDoc::ReadScene(const std::string& path, CFeDrawer& drawer) {
    path_ = path;
    lastRecordId = 0;
    FileBytes file;
    if (!ReadSceneFile(path, file)) return false;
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
    drawer.Root().UnbindMaterials();
    materialLibrary = nullptr;
    library_.reset();
    ++libraryGeneration;
}

bool CQ8OrviDoc::LoadBackgroundPicture(const std::string& path) {
    backgroundPicture.picture = COrviMaterial::LoadBackgroundPicture(path);
    return !backgroundPicture.empty();
}

namespace {

// True when `path` lies inside `folder`, links followed as far as they exist.
bool LiesInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::error_code error;
    const auto real = std::filesystem::weakly_canonical(path, error);
    if (error) return false;
    const auto realFolder = std::filesystem::weakly_canonical(folder, error);
    if (error) return false;
    const auto rest = real.lexically_relative(realFolder);
    return !rest.empty() && *rest.begin() != "..";
}

}  // namespace

std::string CQ8OrviDoc::ResolveScenePath(const std::string& cp1251Name) const {
    namespace fs = std::filesystem;
    std::string name = Cp1251ToUtf8(cp1251Name);
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.empty()) return name;
    const fs::path folder = fs::path(path_).parent_path();
    const fs::path base = folder.empty() ? fs::path(".") : folder;
    const fs::path written(name);
    // A relative name belongs to the scene's folder, never to the folder the
    // program happened to start in. A name from another machine (such as
    // "C:/lib/wood.iml") is looked for by its file name beside the scene.
    std::vector<fs::path> candidates;
    if (written.is_absolute())
        candidates = {written, base / written.filename()};
    else
        candidates = {base / written, base / written.filename()};
    std::error_code error;
    for (const fs::path& candidate : candidates) {
        if (confinedToSceneFolder_ && !LiesInside(candidate, base)) continue;
        if (fs::exists(candidate, error)) return candidate.string();
    }
    if (confinedToSceneFolder_) return {};
    return candidates.front().string();
}

}  // namespace q8
