// SPDX-License-Identifier: MIT
#include "app/CQ8OrviDoc.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "app/ProgramValues.h"
#include "app/SceneFileTypes.h"
#include "formats/ForeignReader.h"
#include "formats/ForeignScene.h"
#include "formats/SceneExport.h"
#include "materials/CBrepObjBinding.h"
#include "materials/COrviMaterial.h"
#include "platform/AtomicSave.h"
#include "platform/FileBytes.h"
#include "platform/MessageFormat.h"
#include "platform/Platform.h"
#include "platform/TextEncoding.h"
#include "render/CFeDrawer.h"
#include "render/FitTextureSize.h"
#include "scene/SceneReader.h"
#include "view/CQ8OrviView.h"

namespace q8 {

namespace {

// Dialog filters are description|pattern pairs joined by '|' and closed by '||'.
constexpr const char* kEnvironmentFilter = "Среда сцены (*.env)|*.env|All Files|*.*||";
constexpr const char* kSceneRowText = "файлы q8l (*.q8l)";
constexpr const char* kAllFilesRow = "All Files|*.*||";
constexpr const char* kNotASceneFileReason = "открытый файл не является сценой Q8L";
constexpr const char* kMissingMaterialMessage = "Для сцены не хватает одного из материалов!";
constexpr const char* kAttachLibraryTitle = "Присоединить библиотеку материалов";
constexpr const char* kWriteEnvironmentTitle = "Записать среду сцены";
constexpr const char* kReadEnvironmentTitle = "Прочитать среду сцены";

// True when `file` resolves, links followed, to a regular file directly in `folder`.
bool ResolvesInto(const std::filesystem::path& folder, const std::filesystem::path& file) {
    // The error_code overloads keep a missing file or a broken link from throwing; any error
    // counts as not inside.
    std::error_code error;
    const auto real = std::filesystem::canonical(file, error);
    if (error || !std::filesystem::is_regular_file(real, error)) return false;
    const auto realFolder = std::filesystem::canonical(folder, error);
    // Comparing canonical parents rejects a file in a subfolder and a link in the folder that
    // points elsewhere.
    return !error && real.parent_path() == realFolder;
}

// The folder a scene's names are taken against.
std::filesystem::path SceneFolder(const std::string& scenePath) {
    const std::filesystem::path folder = std::filesystem::path(scenePath).parent_path();
    // A bare name such as "a.q8l" has an empty parent; "." keeps later joins and canonical()
    // working against the current directory.
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Opens the library at `path`; when it does not open, tells the user why.
bool OpenLibraryTelling(COrviMaterial& library, const std::string& path, IPlatform& platform) {
    const LibraryResult result = library.Open(path);
    if (result == LibraryResult::Ok) return true;
    // A failure whose message is empty is shown nothing, but the result is still false.
    if (const std::string message = library.OpenFailureMessage(result); !message.empty())
        platform.ShowMessage(message);
    return false;
}

}  // namespace

CQ8OrviDoc::CQ8OrviDoc() = default;
CQ8OrviDoc::~CQ8OrviDoc() = default;

// Stores non-owning pointers; OnOpenDocument and Command do nothing until platform and values are
// set, and the view may stay null. The view is handed the address of values.currentLibraryPath.
void CQ8OrviDoc::Connect(IPlatform& platform, ProgramValues& values, CQ8OrviView* view,
                         bool warnMissingMaterials) {
    platform_ = &platform;
    values_ = &values;
    view_ = view;
    warnMissing_ = warnMissingMaterials;
    if (view_ != nullptr) view_->SetLibraryPath(&values.currentLibraryPath);
}

bool CQ8OrviDoc::OnOpenDocument(const std::string& path, IGlSurface* surface, int clientWidth,
                                int clientHeight) {
    if (view_ == nullptr || platform_ == nullptr || values_ == nullptr) return false;
    // The open dialog offers every file, but only scenes and models are read;
    // a file of another name is refused unread.
    if (!IsForeignModelFile(path) && LowerNameSuffix(path) != "q8l") {
        // Sets path_ first so the messages below name this file, with record id 0.
        StartReading(path);
        // A regular file of another kind gets the not-a-scene message; a file that cannot be
        // opened gets the load error instead.
        platform_->ShowMessage(OpenRegularFile(path) ? NotASceneMessage(path) : LoadErrorMessage());
        return false;
    }
    const SceneOpenResult result = OpenScene(path, surface, clientWidth, clientHeight);
    if (result == SceneOpenResult::Ok) {
        // A model of another program names no library.
        if (foreign_) return true;
        // The scene's own library name replaces the shared path, resolved against the scene's
        // folder; an empty name leaves it empty, which sends AttachSceneLibrary to its
        // profile-default or do-nothing case.
        values_->currentLibraryPath = ResolveScenePath(materialLibraryName);
        AttachSceneLibrary();
        return true;
    }
    platform_->ShowMessage(OpenFailureMessage(result));
    // A scene file whose view got no context has always been reported as unread too.
    if (result == SceneOpenResult::NoContext && !foreign_) platform_->ShowMessage(LoadErrorMessage());
    return false;
}

// CannotRead covers both a missing view and a file that could not be read; when InitScene fails,
// the view's context result tells a context failure from a bad scene.
SceneOpenResult CQ8OrviDoc::OpenScene(const std::string& path, IGlSurface* surface, int clientWidth,
                                      int clientHeight) {
    if (view_ == nullptr) return SceneOpenResult::CannotRead;
    SceneLoader load;
    if (!BeginRead(path, load)) return SceneOpenResult::CannotRead;
    if (view_->InitScene(load, surface, clientWidth, clientHeight)) return SceneOpenResult::Ok;
    return view_->ContextFailure() != ContextResult::Ok ? SceneOpenResult::NoContext
                                                        : SceneOpenResult::ReadFailed;
}

// Only NoContext has its own text, taken from the view's context result (empty without a view);
// every other value, Ok included, gets the load error.
std::string CQ8OrviDoc::OpenFailureMessage(SceneOpenResult result) const {
    switch (result) {
        case SceneOpenResult::NoContext:
            return view_ != nullptr ? ContextResultText(view_->ContextFailure()) : "";
        case SceneOpenResult::Ok:
        case SceneOpenResult::CannotRead:
        case SceneOpenResult::ReadFailed:
            break;
    }
    return LoadErrorMessage();
}

// Resets every per-file field, so state from a previously opened file never leaks into the new
// one's messages.
void CQ8OrviDoc::StartReading(const std::string& path) {
    path_ = path;
    lastRecordId = 0;
    // A document may be opened again with another file.
    foreign_ = false;
    foreignError_.clear();
}

// A foreign model is not read here: its loader reads path_ when called. A scene file's bytes are
// read now and held by shared_ptr, so the loader can be copied and run later, each run parsing
// from the first byte.
bool CQ8OrviDoc::BeginRead(const std::string& path, SceneLoader& load) {
    StartReading(path);
    if (IsForeignModelFile(path)) {
        load = ForeignSceneLoader();
        return true;
    }
    auto bytes = std::make_shared<FileBytes>();
    if (!ReadSceneFile(path, *bytes)) return false;
    load = [bytes](SceneData& document, CZovNode& root) {
        SceneSource source(bytes->bytes());
        return LoadScene(source, document, root);
    };
    return true;
}

// Always detaches first. With a path, a failed attach opens the library dialog instead; with no
// path, a run started with an argument takes the "deflib" profile entry, and a failure there stays
// silent. Only a successful attach loads the background picture and repaints.
void CQ8OrviDoc::AttachSceneLibrary() {
    DetachLibrary(*Drawer());
    if (!values_->currentLibraryPath.empty()) {
        if (AttachLibrary(values_->currentLibraryPath) != 1) {
            // Let the user pick a library instead of the missing one.
            AttachLibraryCommand();
            return;
        }
    } else if (values_->startedWithArgument) {
        values_->currentLibraryPath = platform_->ProfileString("deflib", "");
        if (AttachLibrary(values_->currentLibraryPath) != 1) return;
    } else {
        return;
    }
    LoadNamedPicture();
    Repaint();
}

bool CQ8OrviDoc::OnSaveDocument(const std::string& path) {
    // The scene file is never written: only its being writable is checked.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        if (platform_ != nullptr) platform_->ShowMessage("Failed to open document.");
        return false;
    }
    ::close(fd);
    return true;
}

// Command checks this too, so a disabled or unknown id is ignored there; attaching is offered only
// while no library is attached, editing and detaching only while one is.
bool CQ8OrviDoc::CommandEnabled(int id) const {
    switch (id) {
        case kCmdAttachLibrary:
            return library_ == nullptr;
        case kCmdEditLibrary:
        case kCmdDetachLibrary:
            return library_ != nullptr;
        case kCmdSaveCopyAs:
        case kCmdWriteEnvironment:
        case kCmdReadEnvironment:
            return true;
        default:
            return false;
    }
}

void CQ8OrviDoc::Command(int id) {
    if (!Connected() || values_ == nullptr || !CommandEnabled(id)) return;
    switch (id) {
        case kCmdAttachLibrary:
            AttachLibraryCommand();
            break;
        case kCmdEditLibrary:
            EditLibraryCommand();
            break;
        case kCmdDetachLibrary:
            DetachLibraryCommand();
            break;
        case kCmdSaveCopyAs:
            SaveCopyAsCommand();
            break;
        case kCmdWriteEnvironment:
            EnvironmentCommand(true);
            break;
        case kCmdReadEnvironment:
            EnvironmentCommand(false);
            break;
        default:
            break;
    }
}

void CQ8OrviDoc::AttachLibraryCommand() {
    // AskLibraryFile also stores the choice as the current library path; the repaint happens even
    // when the dialog is cancelled.
    if (const auto chosen = AskLibraryFile(*platform_, *values_, kAttachLibraryTitle)) AttachLibrary(*chosen);
    Repaint();
}

void CQ8OrviDoc::EditLibraryCommand() {
    // Needs an attached library, which CommandEnabled guarantees when this runs through Command.
    const std::string name = library_->IndexFileName();
    {  // the copy open for editing is closed before the library is read anew
        COrviMaterial editing([this](RgbPicture& picture) { FitLibraryPicture(picture); });
        // When the editing copy does not open, the attached library is left as it was.
        if (!OpenLibraryTelling(editing, name, *platform_)) return;
        platform_->RunMaterialListDialog(editing, 0);
    }
    // The dialog may have changed the files: load the library anew.
    AttachLibrary(name);
    Repaint();
}

void CQ8OrviDoc::DetachLibraryCommand() {
    DetachLibrary(*Drawer());
    Repaint();
    // Status pane 5 is blanked with a space rather than left holding the old text.
    platform_->SetStatusText(5, " ");
}

void CQ8OrviDoc::SaveCopyAsCommand() {
    // A model of another program has no scene file to copy: only the exports.
    const std::string sceneRow = foreign_ ? "" : kSceneRowText + std::string("|*.q8l|");
    const auto chosen = platform_->AskFileName({.save = true,
                                                .title = "Сохранить сцену",
                                                .filter = sceneRow + ExportFilterRows() + kAllFilesRow,
                                                .initialName = foreign_ ? "*.glb" : "*.q8l",
                                                .defaultExtension = foreign_ ? "glb" : "q8l",
                                                .initialDirectory = values_->lastDialogPath});
    if (!chosen) return;
    // The scene file itself is never written, so whether it could be (it may
    // well sit on read-only media) is no concern of a copy.
    values_->lastDialogPath = *chosen;
    std::string reason;
    // The chosen name's extension decides: an export format builds a model with the view's
    // cameras; anything else copies the scene file.
    const bool saved = IsExportName(*chosen) ? ExportScene(*chosen, ViewExportRequest(), &reason)
                                             : SaveCopy(*chosen, &reason);
    if (!saved) platform_->ShowMessage(SaveFailedMessage(*chosen, reason));
}

// Without a view the request keeps its defaults; a non-positive aspect ratio also leaves the
// default in place.
ExportRequest CQ8OrviDoc::ViewExportRequest() const {
    ExportRequest request;
    if (view_ == nullptr) return request;
    request.viewpoints = view_->Viewpoints();
    request.fieldOfView = view_->Lens().fieldOfView;
    if (const double aspect = view_->AspectRatio(); aspect > 0) request.aspectRatio = aspect;
    return request;
}

void CQ8OrviDoc::EnvironmentCommand(bool write) {
    const auto chosen =
        platform_->AskFileName({.save = write,
                                .title = write ? kWriteEnvironmentTitle : kReadEnvironmentTitle,
                                .filter = kEnvironmentFilter,
                                .initialName = "*.env",
                                .defaultExtension = "env",
                                .initialDirectory = values_->currentLibraryPath});
    if (!chosen) return;
    // A file that is not this scene's environment is ignored silently.
    if (!write) {
        ReadEnvironment(*chosen);
        return;
    }
    std::string reason;
    if (WriteEnvironment(*chosen, &reason) != EnvironmentResult::Ok)
        platform_->ShowMessage(SaveFailedMessage(*chosen, reason));
}

// The copy is of the file on disk at path_, not of the scene as it now stands in memory.
bool CQ8OrviDoc::SaveCopy(const std::string& target, std::string* reason) const {
    if (foreign_) {
        if (reason != nullptr) *reason = kNotASceneFileReason;
        return false;
    }
    return CopyFileAtomically(path_, target, reason);
}

bool CQ8OrviDoc::IsExportName(const std::string& path) {
    return ExportFormatOf(path).has_value();
}

// Returns false without setting `reason` when there is no drawer. The scene's own camera comes
// first, its field of view replaced only by a positive request value; then one camera follows per
// viewpoint.
bool CQ8OrviDoc::ExportScene(const std::string& target, const ExportRequest& request,
                             std::string* reason) const {
    const CFeDrawer* drawer = Drawer();
    if (drawer == nullptr) return false;
    ExportModel model = BuildExportModel(drawer->Root(), *this);
    model.cameras.push_back(SceneCamera(*this));
    if (request.fieldOfView > 0) model.cameras.back().fieldOfView = request.fieldOfView;
    for (std::size_t i = 0; i < request.viewpoints.size(); ++i) {
        const _VECTOR_VIEW& v = request.viewpoints[i];
        ExportCamera camera{.name = ViewpointNameUtf8(v),
                            .eye = v.eye,
                            .target = v.target,
                            .up = v.up,
                            .nearDistance = v.nearDistance,
                            .farDistance = v.farDistance,
                            .fieldOfView = v.fieldOfView};
        // Unnamed viewpoints are numbered by position from 1: an unnamed third viewpoint becomes
        // "viewpoint 3".
        if (camera.name.empty()) camera.name = "viewpoint " + std::to_string(i + 1);
        model.cameras.push_back(camera);
    }
    const ExportOptions exportOptions{.metresPerUnit = request.metresPerUnit,
                                      .aspectRatio = request.aspectRatio};
    return ExportModelTo(model, target, exportOptions, reason);
}

EnvironmentResult CQ8OrviDoc::WriteEnvironment(const std::string& path, std::string* reason) const {
    // Names in these files are CP1251, as in scene files.
    const std::string libraryName = library_ ? Utf8ToCp1251(library_->IndexFileName()) : std::string();
    return WriteEnvironmentFile(path, *this, libraryName, reason);
}

// The file's stamp is checked against this scene's header; any failure returns before the scene
// changes, because parsing fills only the local Environment.
EnvironmentResult CQ8OrviDoc::ReadEnvironment(const std::string& path) {
    Environment environment;
    const EnvironmentResult result = ReadEnvironmentFile(path, header, environment);
    if (result != EnvironmentResult::Ok) return result;
    ApplyEnvironment(environment, *this);
    // Bodies are bound again and the named background picture reloaded after the new settings are
    // applied.
    if (Connected()) BindAll(*platform_, *Drawer(), warnMissing_);
    LoadNamedPicture();
    Repaint();
    return result;
}

bool CQ8OrviDoc::ReadScene(const std::string& path, CFeDrawer& drawer) {
    // Remembers the drawer so Drawer() has one when no view supplies its own.
    drawer_ = &drawer;
    SceneLoader load;
    return BeginRead(path, load) && drawer.LoadScene(load);
}

std::string CQ8OrviDoc::NotASceneMessage(const std::string& path) {
    return FormatMessage(kNotASceneFormat, {path});
}

bool CQ8OrviDoc::IsForeignModelFile(const std::string& path) {
    return IsForeignModelExtension(q8::LowerNameSuffix(path));
}

// The loader captures `this` and reads path_ when run, so it must not outlive the document; a
// failure's text lands in foreignError_ for LoadErrorMessage.
SceneLoader CQ8OrviDoc::ForeignSceneLoader() {
    foreign_ = true;
    foreignError_.clear();
    return [this](SceneData& document, CZovNode& root) {
        return LoadForeignScene(path_, document, root, foreignError_);
    };
}

std::string CQ8OrviDoc::LoadErrorMessage() const {
    // A foreign model's own error text wins; otherwise the message names the path and the last
    // record id reached.
    if (foreign_ && !foreignError_.empty())
        return FormatMessage(kForeignLoadErrorFormat, {path_, foreignError_});
    return FormatMessage(kLoadErrorFormat, {path_, std::to_string(lastRecordId)});
}

void CQ8OrviDoc::FitLibraryPicture(RgbPicture& picture) {
    // The pictures become textures of the view's context, whichever is current when they load.
    if (view_ != nullptr)
        view_->FitPicture(picture);
    else
        FitTextureSize(picture);
}

int CQ8OrviDoc::AttachLibrary(const std::string& path) {
    // Dereferences platform_ and Drawer(), so it needs a connected document with a drawer.
    return AttachLibrary(path, *platform_, *Drawer(), warnMissing_,
                         [this](RgbPicture& picture) { FitLibraryPicture(picture); });
}

int CQ8OrviDoc::AttachLibrary(const std::string& path, IPlatform& platform, CFeDrawer& drawer,
                              bool warnMissing, const std::function<void(RgbPicture&)>& fitPicture) {
    // Detaching first means any failure below leaves no library attached.
    DetachLibrary(drawer);
    // Under confinement a library whose files leave the scene folder is refused without a message.
    if (confinedToSceneFolder_ && !LibraryStaysInSceneFolder(path)) return 0;
    // A null fitting function falls back to FitTextureSize.
    auto library = std::make_unique<COrviMaterial>(fitPicture ? fitPicture : FitTextureSize);
    if (!OpenLibraryTelling(*library, path, platform)) return 0;
    library_ = std::move(library);
    materialLibrary = library_.get();
    // libraryGeneration rises on every attach and detach, so its value changes whenever the
    // library does.
    ++libraryGeneration;
    BindAll(platform, drawer, warnMissing);
    return 1;
}

void CQ8OrviDoc::BindAll(IPlatform& platform, CFeDrawer& drawer, bool warnMissing) {
    // The warning is shown only when the drawer reports an unbound body and warnings were asked
    // for.
    if (!drawer.BindAll() && warnMissing) platform.ShowMessage(kMissingMaterialMessage);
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

void CQ8OrviDoc::LoadNamedPicture() {
    // Needs both an attached library and a picture name; under confinement an out-of-folder name
    // resolves empty.
    if (library_ != nullptr && !backgroundPictureName.empty())
        LoadBackgroundPicture(ResolveScenePath(backgroundPictureName));
}

CFeDrawer* CQ8OrviDoc::Drawer() const {
    // The view's drawer wins; otherwise the one given to ReadScene, which may be null.
    if (view_ != nullptr && view_->Drawer() != nullptr) return view_->Drawer();
    return drawer_;
}

void CQ8OrviDoc::Repaint() {
    if (view_ != nullptr) view_->Invalidate();
}

std::string CQ8OrviDoc::ResolveScenePath(const std::string& cp1251Name) const {
    namespace fs = std::filesystem;
    std::string name = Cp1251ToUtf8(cp1251Name);
    // Windows separators become '/': "lib\wood.iml" turns into "lib/wood.iml", and
    // "C:\lib\wood.iml" into "C:/lib/wood.iml", which here is a relative name.
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.empty()) return name;
    const fs::path base = SceneFolder(path_);
    const fs::path written(name);
    if (confinedToSceneFolder_) {
        // An untrusted scene picks files by their name alone, directly beside it.
        const fs::path file = base / written.filename();
        return ResolvesInto(base, file) ? file.string() : std::string();
    }
    // A relative name belongs to the scene's folder, never to the folder the
    // program happened to start in. A name from another machine (such as
    // "C:/lib/wood.iml") is looked for by its file name beside the scene.
    std::vector<fs::path> candidates;
    // Example: scene "/s/a.q8l" with name "lib/wood.iml" tries "/s/lib/wood.iml", then
    // "/s/wood.iml".
    if (written.is_absolute())
        candidates = {written, base / written.filename()};
    else
        candidates = {base / written, base / written.filename()};
    std::error_code error;
    for (const fs::path& candidate : candidates) {
        // An error from exists() counts as not found, and the next candidate is tried.
        if (fs::exists(candidate, error)) return candidate.string();
    }
    // When no candidate exists, the converted name itself comes back, not a joined path.
    return name;
}

bool CQ8OrviDoc::LibraryStaysInSceneFolder(const std::string& indexFile) const {
    namespace fs = std::filesystem;
    // Example: index "/s/wood.iml" checks "/s/wood.iml", "/s/wood.ibl", "/s/wood.lml" and
    // "/s/wood.lbl".
    const fs::path base = SceneFolder(path_);
    // The library opens its four files by the index file's base name.
    for (const char* extension : {".iml", ".ibl", ".lml", ".lbl"}) {
        fs::path file = indexFile;
        file.replace_extension(extension);
        std::error_code error;
        // symlink_status makes a dangling link count as present, and it then fails ResolvesInto; a
        // companion file that is truly absent is allowed.
        if (fs::exists(fs::symlink_status(file, error)) && !ResolvesInto(base, file)) return false;
    }
    return true;
}

}  // namespace q8
