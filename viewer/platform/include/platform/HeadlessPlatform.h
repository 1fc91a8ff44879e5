// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>

#include "platform/Platform.h"

namespace q8 {

// The host for tools without a user: messages go to standard error, dialogs
// are cancelled, settings come from a map (defaults when absent), nobody interacts.
class HeadlessPlatform : public IPlatform {
  public:
    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons, MessageKind) override;
    std::optional<std::string> AskFileName(const FileDialogRequest& request) override;
    int PopupMenu(const std::vector<MenuItem>&) override { return 0; }
    bool RunViewpointDialog(CStoreVpDlg&) override { return false; }
    bool RunSectorDialog(CFrustumDlg&) override { return false; }
    bool RunViewVectorDialog(SceneData&, const std::vector<_GAB_OBJ>&) override { return false; }
    void RunMaterialListDialog(COrviMaterial&, int) override {}
    void SetStatusText(int, const std::string&) override {}
    void CopyPicture(const RgbaImage&) override {}
    bool SavePicture(const RgbaImage&) override { return false; }
    int ProfileInt(const std::string& key, int defaultValue) override;
    std::string ProfileString(const std::string& key, const std::string& defaultValue) override;
    bool UserIsInteracting() override { return false; }

    std::map<std::string, std::string> settings;
};

}  // namespace q8
