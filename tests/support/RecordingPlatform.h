// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/GlSurface.h"
#include "platform/Platform.h"

namespace q8::test {

// A host for tests: records messages and file-dialog requests, answers from
// queues the test fills, and keeps settings in a map.
class RecordingPlatform : public IPlatform {
  public:
    // The text and kind go into parallel vectors, so messages[i] and messageKinds[i] describe the
    // same call. Queued answers are used first-in, first-out. Once the queue is empty, a YesNo
    // prompt gets Yes and any other prompt gets Ok, so an unscripted test goes on as if the user
    // agreed.
    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons, MessageKind kind) override {
        messages.push_back(text);
        messageKinds.push_back(kind);
        if (!messageAnswers.empty()) {
            const MessageAnswer a = messageAnswers.front();
            messageAnswers.pop_front();
            return a;
        }
        return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
    }
    // Each call records the request and consumes one queued answer. A queued nullopt and an empty
    // queue both mean the user cancelled.
    std::optional<std::string> AskFileName(const FileDialogRequest& request) override {
        fileRequests.push_back(request);
        if (fileAnswers.empty()) return std::nullopt;
        auto a = fileAnswers.front();
        fileAnswers.pop_front();
        return a;
    }
    // The items are recorded, but every menu gets the same menuAnswer; nothing is consumed.
    int PopupMenu(const std::vector<MenuItem>& items) override {
        menus.push_back(items);
        return menuAnswer;
    }
    // Each dialog runs the test's answer, if any; without one it is cancelled.
    bool RunViewpointDialog(CStoreVpDlg& dialog) override {
        // The counter goes up before the handler runs, so a cancelled dialog (no handler, or a
        // handler returning false) still counts as shown.
        ++dialogsRun;
        return viewpointDialog ? viewpointDialog(dialog) : false;
    }
    bool RunSectorDialog(CFrustumDlg& dialog) override {
        ++dialogsRun;
        return sectorDialog ? sectorDialog(dialog) : false;
    }
    bool RunViewVectorDialog(SceneData& document, const std::vector<_GAB_OBJ>& boxes) override {
        ++dialogsRun;
        return viewVectorDialog ? viewVectorDialog(document, boxes) : false;
    }
    // The colour picker does not add to dialogsRun. colourAnswer is returned unchanged on every
    // call rather than being consumed.
    std::optional<int32_t> ChooseColour(int32_t initial) override {
        colourRequests.push_back(initial);
        return colourAnswer;
    }
    void RunMaterialListDialog(COrviMaterial& library, int mode) override {
        ++dialogsRun;
        if (materialListDialog) materialListDialog(library, mode);
    }
    // A later text for the same pane replaces the earlier one, so statusTexts keeps only the last
    // text for each pane.
    void SetStatusText(int pane, const std::string& text) override { statusTexts[pane] = text; }
    void CopyPicture(const RgbaImage& picture) override { copied.push_back(picture); }
    // The scene maker is stored without being called; a test can invoke it later to inspect the
    // scene.
    void ShowPhoto(const PhotoSceneMaker& takeScene, int width, int height) override {
        photos.push_back({takeScene, width, height});
    }
    // Saving always reports success, and the picture is kept in `saved`.
    bool SavePicture(const RgbaImage& picture) override {
        saved.push_back(picture);
        return true;
    }
    // A key missing from `ints` returns the caller's default; the string lookup below works the
    // same way with `strings`.
    int ProfileInt(const std::string& key, int defaultValue) override {
        const auto it = ints.find(key);
        return it == ints.end() ? defaultValue : it->second;
    }
    std::string ProfileString(const std::string& key, const std::string& defaultValue) override {
        const auto it = strings.find(key);
        return it == strings.end() ? defaultValue : it->second;
    }
    bool UserIsInteracting() override { return interacting; }
    FrameLog* Frames() override { return frames; }

    FrameLog* frames = nullptr;  // not owned
    std::vector<std::string> messages;
    std::vector<MessageKind> messageKinds;  // one per message
    std::deque<MessageAnswer> messageAnswers;
    std::vector<FileDialogRequest> fileRequests;
    std::deque<std::optional<std::string>> fileAnswers;  // nullopt: the user cancels
    std::vector<std::vector<MenuItem>> menus;
    int menuAnswer = 0;  // the command the user picks from a menu
    std::function<bool(CStoreVpDlg&)> viewpointDialog;
    std::function<bool(CFrustumDlg&)> sectorDialog;
    std::function<bool(SceneData&, const std::vector<_GAB_OBJ>&)> viewVectorDialog;
    std::function<void(COrviMaterial&, int)> materialListDialog;
    // Counts calls to the four Run*Dialog methods only.
    int dialogsRun = 0;
    std::vector<int32_t> colourRequests;
    std::optional<int32_t> colourAnswer;  // nothing: the user cancels
    std::map<int, std::string> statusTexts;
    std::vector<RgbaImage> copied, saved;
    struct PhotoRequest {
        PhotoSceneMaker takeScene;
        int width = 0, height = 0;
    };
    std::vector<PhotoRequest> photos;
    std::map<std::string, int> ints;
    std::map<std::string, std::string> strings;
    bool interacting = false;
};

}  // namespace q8::test
