// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace q8 {

class CStoreVpDlg;
class CFrustumDlg;
class COrviMaterial;
struct PhotoScene;
class FrameLog;
struct RgbaImage;
struct SceneData;
struct _GAB_OBJ;

// Buttons of a modal message box, and the answer.
enum class MessageButtons { Ok, YesNo, OkCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };
// What a box with OK alone tells: a failure (most do) or plain information.
// A box that asks (Yes/No, OK/Cancel) is a question whatever its kind.
enum class MessageKind { Error, Information };

// A modal file dialog. `filter` has the classic form "text|pattern|text|pattern||".
struct FileDialogRequest {
    bool save = false;
    std::string title;
    std::string filter;
    std::string initialName;
    std::string defaultExtension;
    std::string initialDirectory;
};

// One entry of a context menu; command 0 is a separator.
struct MenuItem {
    int command = 0;
    std::string text;
    bool checked = false;
};

// What the core asks of its host: messages, file dialogs, settings and the
// state of the user's input. The Qt shell implements it with real dialogs,
// the command-line tool with HeadlessPlatform, tests with a recorder.
class IPlatform {
  public:
    virtual ~IPlatform() = default;

    // Shows a modal message (UTF-8 text) and waits for the answer.
    virtual MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons = MessageButtons::Ok,
                                      MessageKind kind = MessageKind::Error) = 0;
    // The chosen path, or nothing when the user cancels.
    virtual std::optional<std::string> AskFileName(const FileDialogRequest& request) = 0;
    // Pops up a context menu at the pointer; the chosen command, or 0.
    virtual int PopupMenu(const std::vector<MenuItem>& items) = 0;
    // Modal dialogs over models of the core; true when the user ends with OK.
    // The viewpoint dialog ("Вид") works on its model's list directly.
    virtual bool RunViewpointDialog(CStoreVpDlg& dialog) = 0;
    // The camera sector dialog; its result is the model's lens.
    virtual bool RunSectorDialog(CFrustumDlg& dialog) = 0;
    // The view vector dialog: places the document's eye and target over
    // `boxes` (the scene's objects).
    virtual bool RunViewVectorDialog(SceneData& document, const std::vector<_GAB_OBJ>& boxes) = 0;
    // A colour for a fill (Windows colour values), or nothing when the user
    // cancels. Hosts without a colour dialog never fill with a colour.
    virtual std::optional<int32_t> ChooseColour(int32_t /*initial*/) { return std::nullopt; }
    // The material list dialog over a library; `mode` 0 edits the library
    // attached to the scene, 1 one that is not attached.
    virtual void RunMaterialListDialog(COrviMaterial& library, int mode) = 0;
    // Puts a text into a pane of the main window's status bar.
    virtual void SetStatusText(int pane, const std::string& text) = 0;
    // The view's picture to the clipboard ("Копировать в буфер").
    virtual void CopyPicture(const RgbaImage& picture) = 0;
    // The view's picture to a file the user picks ("Копировать в файл");
    // false when cancelled or not written.
    virtual bool SavePicture(const RgbaImage& picture) = 0;
    // Opens a window that makes the photo of the view ("Фото...") from the
    // scene copies `takeScene` makes at a size, first at the view's; hosts
    // without windows make none. The window goes with the view's window.
    using PhotoSceneMaker = std::function<std::shared_ptr<const PhotoScene>(int width, int height)>;
    virtual void ShowPhoto(const PhotoSceneMaker& /*takeScene*/, int /*width*/, int /*height*/) {}
    // Settings of the program's "Prefer" section (read only).
    virtual int ProfileInt(const std::string& key, int defaultValue) = 0;
    virtual std::string ProfileString(const std::string& key, const std::string& defaultValue) = 0;
    // True while the user drags with the left button or holds a key down, so
    // that large scenes may be drawn thinned out.
    virtual bool UserIsInteracting() = 0;
    // Where the frames drawn are logged, or null.
    virtual FrameLog* Frames() { return nullptr; }
};

}  // namespace q8
