#pragma once

#include <string>

#include "platform/PreferSettings.h"
#include "app/ProgramValues.h"
#include "platform/GlSurface.h"
#include "platform/Platform.h"

namespace q8 {

class CQ8OrviDoc;
class CQ8OrviView;

enum class SceneOpenResult {
    Refused,          // nothing is shown; a message was given where the user needs one
    Opened,           // the scene is shown, with its library when it has one
    OpenedNoLibrary,  // shown, but the library it names did not load: offer to attach one
};

// The file-type table of the open dialog: every row may be opened, only .q8l is read.
struct SceneFileType {
    const char* description;
    const char* extension;
};
inline constexpr SceneFileType kSceneFileTypes[] = {
    {"файлы Q8L", "q8l"}, {"файлы STL", "stl"}, {"файлы WRL", "wrl"}};

// The open dialog's filter, "description|*extension|...||", rows in table order.
std::string SceneOpenFilter();

// The lower-cased text after the last dot of the file name, or empty.
std::string LowerExtension(const std::string& path);

// Opens the scene at `path` into the document through its view: reads the file,
// sets up the view on `surface`, attaches the library the scene names (or the
// "deflib" setting when started with an argument) and the background picture.
SceneOpenResult OpenScene(const std::string& path, CQ8OrviDoc& document, CQ8OrviView& view,
                          IGlSurface& surface, int width, int height, IPlatform& platform,
                          const PreferSettings& settings, ProgramValues& values);

}  // namespace q8
