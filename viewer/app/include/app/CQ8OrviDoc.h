// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/EnvironmentFile.h"
#include "navigation/ViewpointList.h"
#include "render/CFeDrawer.h"
#include "scene/SceneData.h"

namespace q8 {

class CFeDrawer;
class COrviMaterial;
struct RgbPicture;
class CQ8OrviView;
class IGlSurface;
class IPlatform;
struct ProgramValues;

// Commands of the scene document.
enum DocumentCommand : int {
    kCmdEditLibrary = 32783,
    kCmdAttachLibrary = 32787,
    kCmdDetachLibrary = 32795,
    kCmdWriteEnvironment = 32819,
    kCmdReadEnvironment = 32820,
    kCmdSaveCopyAs = 57604,
};

// How opening a file as the scene of a view ended.
enum class SceneOpenResult { Ok, CannotRead, NoContext, ReadFailed };

// What an export carries beside the scene: the stored viewpoints as
// cameras, the shape of their pictures and the scene's unit.
struct ExportRequest {
    ViewpointList viewpoints;
    double aspectRatio = 4.0 / 3.0;
    double metresPerUnit = 0.001;  // the scenes are drawn in millimetres
    double fieldOfView = 0.0;      // the view's lens, degrees; 0 for the scene's own angle
};

// The document of one open scene: the scene's data beside the drawer's tree,
// the attached material library and the background picture, and the
// commands on them. Commands talk to the user through the host given by
// Connect; the drawer is the view's once the scene is open through it.
class CQ8OrviDoc : public SceneData {
  public:
    CQ8OrviDoc();
    ~CQ8OrviDoc();
    CQ8OrviDoc(const CQ8OrviDoc&) = delete;
    CQ8OrviDoc& operator=(const CQ8OrviDoc&) = delete;

    // The host, the program's values and the document's 3D view (may be null).
    void Connect(IPlatform& platform, ProgramValues& values, CQ8OrviView* view, bool warnMissingMaterials);

    // Opens the scene at `path` through the view (whose context is made on
    // `surface`) and attaches its library; false, with the user's message
    // where one is due, when the scene is not shown.
    bool OnOpenDocument(const std::string& path, IGlSurface* surface, int clientWidth, int clientHeight);
    // The one way a host shows a file as the document's scene in its view:
    // a scene file is read through ReadSceneFile, so a file that is no scene
    // costs only its header whatever its size; a model of another program is
    // read by its own reader. Attaches no library and tells the user nothing.
    SceneOpenResult OpenScene(const std::string& path, IGlSurface* surface, int clientWidth,
                              int clientHeight);
    // The user's message for an OpenScene that failed.
    std::string OpenFailureMessage(SceneOpenResult result) const;
    // Checks that the scene file could be written, and writes nothing.
    bool OnSaveDocument(const std::string& path);

    void Command(int id);
    bool CommandEnabled(int id) const;

    // Reads the file at `path` into this document and the drawer's tree, as
    // OpenScene does without a view; LoadErrorMessage says why not.
    bool ReadScene(const std::string& path, CFeDrawer& drawer);
    // The user's message for a failed read: the path and the last record id.
    static constexpr const char* kLoadErrorFormat = "Ошибка в %1 (%2)!";
    std::string LoadErrorMessage() const;
    // The message for a file of a type the open dialog offers but that is no scene.
    static constexpr const char* kNotASceneFormat = "Файл %1 не открыт: читаются только сцены Q8L (*.q8l).";
    static std::string NotASceneMessage(const std::string& path);
    // The message for a model of another program that could not be read: the path and why.
    static constexpr const char* kForeignLoadErrorFormat = "Файл %1 не открыт: %2.";

    // True for a path whose extension names a model of another program
    // (STL, OBJ, glTF, WRL...), which opens as a scene too.
    static bool IsForeignModelFile(const std::string& path);
    // True when the open scene was made from a model of another program:
    // there is no scene file to copy.
    bool IsForeignModel() const { return foreign_; }
    // Reads the model of another program at the document's path into the
    // document and a tree, for a view's InitScene; the reason of a failure
    // goes to LoadErrorMessage.
    SceneLoader ForeignSceneLoader();
    const std::string& PathName() const { return path_; }
    void SetPathName(const std::string& path) { path_ = path; }

    // Replaces the attached library by the one at `path` and binds every body
    // to it. Its pictures are fitted to textures by `fitPicture`, by default
    // in the GL context current then. 1 when it loaded; 0 leaves the document
    // without a library (so does a confined document's library with a file
    // leading out of the scene's folder).
    int AttachLibrary(const std::string& path, IPlatform& platform, CFeDrawer& drawer, bool warnMissing,
                      const std::function<void(RgbPicture&)>& fitPicture = {});
    void DetachLibrary(CFeDrawer& drawer);
    COrviMaterial* Library() const { return library_.get(); }
    // The view's drawer once it has one, else the one the scene was read into.
    CFeDrawer* Drawer() const;
    // Loads the background picture the scene names when a library is attached.
    void LoadNamedPicture();
    // Decodes the picture file into the background picture; false (and no
    // picture) when it cannot.
    bool LoadBackgroundPicture(const std::string& path);

    // A file name from the scene (CP1251, perhaps a Windows path) as a path
    // here. A relative name is taken against the scene's folder, an absolute
    // one as written; either, when missing, is looked for by its file name
    // beside the scene. A name found nowhere comes back as written.
    // Under ConfineToSceneFolder only the name's last component is taken, and
    // only when it is a regular file directly in the scene's folder, links
    // followed; else the name comes back empty.
    std::string ResolveScenePath(const std::string& cp1251Name) const;
    // With `confined`, names from the scene resolve only to files directly in
    // the scene's folder, and a library is attached only when none of its four
    // files leads out of it: for reading untrusted scenes.
    void ConfineToSceneFolder(bool confined) { confinedToSceneFolder_ = confined; }

    // Copies the scene file to `target`, replacing it whole or not at all;
    // the document keeps its own path. On failure `reason`, when given, says why.
    bool SaveCopy(const std::string& target, std::string* reason = nullptr) const;
    // Writes the visible bodies, the lamps, the camera and the request's
    // viewpoints in the model format the target's extension names (glb,
    // gltf, stl, obj, ply), all its files or none; false with the reason.
    bool ExportScene(const std::string& target, const ExportRequest& request,
                     std::string* reason = nullptr) const;
    // True when the name's extension is one of the export formats.
    static bool IsExportName(const std::string& path);
    // The scene's environment file; the attached library's index file name
    // is stored in it.
    EnvironmentResult WriteEnvironment(const std::string& path, std::string* reason = nullptr) const;
    // Reads an environment file of this scene and applies it whole, then
    // binds the materials and loads the picture; a file that is not one, or
    // belongs to another scene, or is damaged changes nothing.
    EnvironmentResult ReadEnvironment(const std::string& path);

  private:
    // Fits a library picture for a texture of the view's context.
    void FitLibraryPicture(RgbPicture& picture);
    void AttachSceneLibrary();
    void AttachLibraryCommand();
    void EditLibraryCommand();
    void DetachLibraryCommand();
    void SaveCopyAsCommand();
    // The view's viewpoints and picture shape, for an export from the desktop.
    ExportRequest ViewExportRequest() const;
    void EnvironmentCommand(bool write);
    bool Connected() const { return platform_ != nullptr && Drawer() != nullptr; }
    int AttachLibrary(const std::string& path);
    bool LibraryStaysInSceneFolder(const std::string& indexFile) const;
    // The document names `path` and keeps nothing of an earlier file's reading.
    void StartReading(const std::string& path);
    // Binds the bodies to the library; when one is missing and `warnMissing` is set, says so.
    static void BindAll(IPlatform& platform, CFeDrawer& drawer, bool warnMissing);
    // Starts reading the file at `path` as this document's scene: a scene
    // file's bytes are read now and kept by the loader, a model of another
    // program is read by its loader. False when the file cannot be read.
    bool BeginRead(const std::string& path, SceneLoader& load);
    void Repaint();

    std::string path_;
    bool confinedToSceneFolder_ = false;
    std::unique_ptr<COrviMaterial> library_;
    IPlatform* platform_ = nullptr;
    ProgramValues* values_ = nullptr;
    CQ8OrviView* view_ = nullptr;
    CFeDrawer* drawer_ = nullptr;
    bool warnMissing_ = false;
    bool foreign_ = false;
    std::string foreignError_;  // why the model at path_ was refused
};

}  // namespace q8
