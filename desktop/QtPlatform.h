// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <memory>

#include "platform/FrameLog.h"
#include "platform/Platform.h"

namespace q8 {

// Qt name filters ("text (pattern pattern)") for a classic filter string, in
// the user's language.
QStringList QtNameFilters(const std::string& filter);

// The core's host in the desktop program: Qt message boxes, file dialogs,
// menus and clipboard, and the "Prefer" settings from QSettings. The core's
// texts are shown in the user's language.
class QtPlatform : public IPlatform {
  public:
    // Failures carry the warning icon, questions the question mark.
    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons, MessageKind kind) override;
    // The extension of the chosen filter row is added to a name typed without one.
    std::optional<std::string> AskFileName(const FileDialogRequest& request) override;
    int PopupMenu(const std::vector<MenuItem>& items) override;
    // The dialog library's windows over the active window.
    bool RunViewpointDialog(CStoreVpDlg& dialog) override;
    bool RunSectorDialog(CFrustumDlg& dialog) override;
    bool RunViewVectorDialog(SceneData& document, const std::vector<_GAB_OBJ>& boxes) override;
    std::optional<int32_t> ChooseColour(int32_t initial) override;
    void RunMaterialListDialog(COrviMaterial& library, int) override;
    // The status bar has one pane for texts here.
    void SetStatusText(int pane, const std::string& text) override;
    void CopyPicture(const RgbaImage& picture) override;
    // A file that cannot be written is named to the user with the reason.
    bool SavePicture(const RgbaImage& picture) override;
    // The photo window belongs to the active scene window and closes with it.
    void ShowPhoto(const PhotoSceneMaker& takeScene, int width, int height) override;
    int ProfileInt(const std::string& key, int defaultValue) override;
    std::string ProfileString(const std::string& key, const std::string& defaultValue) override;
    bool UserIsInteracting() override;

    void SetKeyHeld(bool held) { keyHeld_ = held; }
    FrameLog* Frames() override { return frames_.get(); }
    void SetFrameLog(std::unique_ptr<FrameLog> log) { frames_ = std::move(log); }

  private:
    bool keyHeld_ = false;
    std::unique_ptr<FrameLog> frames_;
};

}  // namespace q8
