/*
 * Opens a .q8l scene into a document through its view. It checks the name's suffix, reads the
 * whole file, builds the view's scene on the given surface, then attaches a material library and
 * the background picture. ProgramValues carries state across opens: currentLibraryPath is replaced
 * on each one, and startedWithArgument decides whether a scene naming no library gets the "deflib"
 * profile setting. The surface is made current before the library is attached, because binding
 * turns pictures into textures of that context.
 */
#include "app/SceneOpening.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "app/CQ8OrviDoc.h"
#include "platform/FileBytes.h"
#include "view/CQ8OrviView.h"

namespace q8 {

// Each row adds "description|*extension|", so the table gives "файлы Q8L|*q8l|файлы STL|*stl|файлы
// WRL|*wrl|", and the final bar ends the filter with "||".
std::string SceneOpenFilter() {
    std::string filter;
    for (const SceneFileType& type : kSceneFileTypes)
        filter += std::string(type.description) + "|*" + type.extension + "|";
    return filter + "|";
}

// Only the file name is searched, so a dot in a folder name does not count: "old.v2/Room.Q8L"
// gives "q8l", while "README" and "name." both give empty.
std::string LowerExtension(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

namespace {

// Attaches the library the scene asks for; false when one was asked for and did not load.
bool AttachSceneLibrary(CQ8OrviDoc& document, CQ8OrviView& view, IPlatform& platform,
                        const PreferSettings& settings, ProgramValues& values) {
    CFeDrawer& drawer = *view.Context()->Drawer();
    const bool warnMissing = settings.wMat != 0;
    values.currentLibraryPath = document.ResolveScenePath(document.materialLibraryName);
    bool fromScene = true;
    if (values.currentLibraryPath.empty()) {
        // Without a scene named on the command line, a scene naming no library opens as it is, and
        // no background picture is loaded.
        if (!values.startedWithArgument) return true;
        values.currentLibraryPath = platform.ProfileString("deflib", "");
        fromScene = false;
    }
    // Only the scene's own library failing gives false; a "deflib" library that does not load
    // still counts as opened, though the background picture is then skipped.
    if (!document.AttachLibrary(values.currentLibraryPath, platform, drawer, warnMissing)) return !fromScene;
    if (!document.backgroundPictureName.empty())
        document.LoadBackgroundPicture(document.ResolveScenePath(document.backgroundPictureName));
    return true;
}

}  // namespace

SceneOpenResult OpenScene(const std::string& path, CQ8OrviDoc& document, CQ8OrviView& view,
                          IGlSurface& surface, int width, int height, IPlatform& platform,
                          const PreferSettings& settings, ProgramValues& values) {
    // STL and WRL files, though the dialog offers them, are refused here without a message.
    if (LowerExtension(path) != "q8l") return SceneOpenResult::Refused;
    // The path is set and the record id reset before reading, so LoadErrorMessage names this file
    // and the last record reached in it.
    document.SetPathName(path);
    document.lastRecordId = 0;
    FileBytes file;
    if (!ReadWholeFile(path, file)) {
        platform.ShowMessage(document.LoadErrorMessage());
        return SceneOpenResult::Refused;
    }
    SceneSource source(file.bytes());
    if (!view.InitScene(source, 1, &surface, width, height)) {
        // A context that could not be made has said why already.
        if (view.SceneReadFailed()) platform.ShowMessage(document.LoadErrorMessage());
        return SceneOpenResult::Refused;
    }
    // Binding turns pictures into textures of this view's context.
    surface.MakeCurrent();
    return AttachSceneLibrary(document, view, platform, settings, values) ? SceneOpenResult::Opened
                                                                          : SceneOpenResult::OpenedNoLibrary;
}

}  // namespace q8
