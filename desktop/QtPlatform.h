#pragma once

#include <QStringList>

#include "platform/Platform.h"

namespace q8 {

// Qt name filters ("text (pattern pattern)") for a classic filter string.
QStringList QtNameFilters(const std::string& filter);

// The core's host in the desktop program: Qt message boxes, file dialogs,
// menus and clipboard, and the "Prefer" settings from QSettings.
class QtPlatform : public IPlatform {
  public:
    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons) override;
    std::optional<std::string> AskFileName(const FileDialogRequest& request) override;
    int PopupMenu(const std::vector<MenuItem>& items) override;
    // The dialogs come with their own widgets; until then they answer "cancelled".
    bool RunViewpointDialog(CStoreVpDlg&) override { return false; }
    bool RunSectorDialog(CFrustumDlg&) override { return false; }
    bool RunViewVectorDialog(SceneData&) override { return false; }
    void RunMaterialListDialog(COrviMaterial&, int) override {}
    // The status bar has one pane for texts here.
    void SetStatusText(int pane, const std::string& text) override;
    void CopyPicture(const RgbaImage& picture) override;
    bool SavePicture(const RgbaImage& picture) override;
    int ProfileInt(const std::string& key, int defaultValue) override;
    std::string ProfileString(const std::string& key, const std::string& defaultValue) override;
    bool UserIsInteracting() override;

    void SetKeyHeld(bool held) { keyHeld_ = held; }

  private:
    bool keyHeld_ = false;
};

}  // namespace q8
