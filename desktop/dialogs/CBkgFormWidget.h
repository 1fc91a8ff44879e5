// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace q8 {

class CQ8OrviView;
class LibraryPreviews;
struct SceneData;

// The fill panel: the fill, sample and hide commands, the attached
// library's materials to fill with (name, swatch, picture), the current
// sample and the depth of both undo stacks. Commands go through
// `runCommand` so that the host repaints as for its menus.
class CBkgFormWidget : public QWidget {
    Q_OBJECT
  public:
    static constexpr const char* kSampleLabel = "Образец:";
    static constexpr const char* kNoSample = "нет";
    static constexpr const char* kMaterialsLabel = "Материалы";
    static constexpr const char* kFillUndoLabel = "Отмена заливки: %1";
    static constexpr const char* kHideUndoLabel = "Отмена скрытия: %1";

    CBkgFormWidget(CQ8OrviView& view, SceneData& document, std::function<void(int command)> runCommand,
                   QWidget* parent = nullptr);
    ~CBkgFormWidget() override;

    // Shows the current sample, the undo counts and, when the attached
    // library changed, its materials. Call after commands and view clicks.
    void Refresh();

    QListWidget* Materials() const { return materials_; }
    QLabel* SampleText() const { return sampleText_; }
    QLabel* FillUndoCount() const { return fillUndo_; }
    QLabel* HideUndoCount() const { return hideUndo_; }

  private:
    void ShowMaterials();

    CQ8OrviView& view_;
    SceneData& document_;
    std::function<void(int)> runCommand_;
    std::unique_ptr<LibraryPreviews> previews_;
    int libraryGeneration_ = -1;
    std::vector<std::pair<int, QPushButton*>> buttons_;
    QLabel* sampleSwatch_ = nullptr;
    QLabel* sampleText_ = nullptr;
    QListWidget* materials_ = nullptr;
    QLabel* fillUndo_ = nullptr;
    QLabel* hideUndo_ = nullptr;
};

}  // namespace q8
