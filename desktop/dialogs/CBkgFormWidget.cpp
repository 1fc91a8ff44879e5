// SPDX-License-Identifier: MIT
#include "CBkgFormWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogCommon.h"
#include "LibraryPreviews.h"
#include "materials/COrviMaterial.h"
#include "navigation/InputCodes.h"
#include "platform/HeadlessPlatform.h"
#include "scene/SceneData.h"
#include "view/CQ8OrviView.h"
#include "view/FillCommands.h"

namespace q8 {

namespace {

// The swatch height; swatches and list icons are twice this wide.
constexpr int kSwatchSide = 24;

// The panel's commands with the short texts of their menu entries.
struct CommandSpec {
    int id;
    const char* text;
};
// The order here is the order of the buttons, top to bottom.
constexpr CommandSpec kCommands[] = {
    {kCmdFillColour, "Цвет"},         {kCmdFillMaterial, "Материал"},
    {kCmdFillSample, "Образец"},      {kCmdTakeSample, "Получение образца"},
    {kCmdUndoFill, "Отмена заливки"}, {kCmdHideObject, "Скрыть"},
    {kCmdUndoHide, "Отмена скрытия"}, {kCmdShowAll, "Показать все"},
};

// Library messages of the preview copy: the scene's own copy has shown them already.
HeadlessPlatform& QuietPlatform() {
    // One instance, made on first use and shared by every panel.
    static HeadlessPlatform platform;
    return platform;
}

}  // namespace

CBkgFormWidget::CBkgFormWidget(CQ8OrviView& view, SceneData& document, std::function<void(int)> runCommand,
                               QWidget* parent)
    : QWidget(parent), view_(view), document_(document), runCommand_(std::move(runCommand)) {
    setAccessibleName(Text(kMaterialsLabel));
    auto* commands = new QVBoxLayout;
    for (const CommandSpec& spec : kCommands) {
        auto* button = new QPushButton(Text(spec.text), this);
        NameAfterText(button);
        button->setFocusPolicy(Qt::NoFocus);
        // The id is captured by value. The host's runner is used when given, else the view's own
        // Command. Refresh follows so enabled states and undo counts track the command.
        connect(button, &QPushButton::clicked, this, [this, id = spec.id] {
            if (runCommand_)
                runCommand_(id);
            else
                view_.Command(id);
            Refresh();
        });
        buttons_.emplace_back(spec.id, button);
        commands->addWidget(button);
    }

    auto* sampleLabel = new QLabel(Text(kSampleLabel), this);
    sampleSwatch_ = new QLabel(this);
    sampleSwatch_->setFixedSize(2 * kSwatchSide, kSwatchSide);
    sampleSwatch_->setFrameShape(QFrame::Box);
    sampleSwatch_->setAccessibleName(Text(kSampleLabel));
    sampleText_ = new QLabel(this);
    sampleText_->setAccessibleName(Text(kSampleLabel));
    auto* sample = new QHBoxLayout;
    sample->addWidget(sampleLabel);
    sample->addWidget(sampleSwatch_);
    sample->addWidget(sampleText_, 1);

    auto* materialsLabel = new QLabel(Text(kMaterialsLabel), this);
    materials_ = new QListWidget(this);
    materials_->setAccessibleName(Text(kMaterialsLabel));
    materials_->setIconSize(QSize(2 * kSwatchSide, kSwatchSide));
    // Choosing a material makes it the sample; a double-click also starts
    // filling with it.
    connect(materials_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // Items hold 1-based material numbers. A single click only sets the sample and starts no
        // fill.
        view_.Fills().SetMaterial(item->data(Qt::UserRole).toInt());
        Refresh();
    });
    connect(materials_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        view_.Fills().SetMaterial(item->data(Qt::UserRole).toInt());
        if (runCommand_)
            runCommand_(kCmdFillMaterial);
        else
            view_.Command(kCmdFillMaterial);
        Refresh();
    });

    fillUndo_ = new QLabel(this);
    hideUndo_ = new QLabel(this);
    // An empty argument fills the count placeholder with nothing, and trimming drops the leftover
    // space, so the name is the label without a number.
    fillUndo_->setAccessibleName(Text(kFillUndoLabel).arg(QString()).trimmed());
    hideUndo_->setAccessibleName(Text(kHideUndoLabel).arg(QString()).trimmed());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sample);
    layout->addLayout(commands);
    layout->addWidget(materialsLabel);
    layout->addWidget(materials_, 1);
    layout->addWidget(fillUndo_);
    layout->addWidget(hideUndo_);
    Refresh();
}

CBkgFormWidget::~CBkgFormWidget() = default;

void CBkgFormWidget::ShowMaterials() {
    // The generation is stored before the open is tried, so a library that fails to open is not
    // retried on every Refresh, only after it changes again.
    libraryGeneration_ = document_.libraryGeneration;
    materials_->clear();
    // Old previews are dropped first, so a null library leaves an empty list and no previews.
    previews_.reset();
    const COrviMaterial* library = document_.materialLibrary;
    if (library == nullptr) return;
    previews_ = std::make_unique<LibraryPreviews>(QuietPlatform());
    if (!previews_->Open(library->IndexFileName())) return;
    for (int i = 0; i < previews_->MaterialCount(); ++i) {
        // Empty slots are skipped but the numbering is kept: if slot 1 is empty, slot 2 is still
        // material 3.
        if (previews_->IsEmptySlot(i)) continue;
        auto* item = new QListWidgetItem(previews_->Icon(i, kSwatchSide), previews_->MaterialName(i));
        item->setData(Qt::UserRole, i + 1);
        materials_->addItem(item);
    }
}

void CBkgFormWidget::Refresh() {
    // The list is rebuilt only when the document's library generation has changed since the last
    // build.
    if (document_.libraryGeneration != libraryGeneration_) ShowMaterials();
    const FillSample& sample = view_.Fills().Sample();
    QPixmap swatch(sampleSwatch_->size());
    // With no sample the swatch stays the window colour and the text says so.
    swatch.fill(palette().window().color());
    QString text = Text(kNoSample);
    if (sample.kind == FillSample::Kind::Colour) {
        swatch.fill(FromColourValue(sample.colour));
        text = FromColourValue(sample.colour).name();
    } else if (sample.kind == FillSample::Kind::Material) {
        // Material numbers are 1-based: material 5 is preview slot 4. Without previews, or out of
        // range, it shows as "№ 5".
        const int i = sample.material - 1;
        if (previews_ && i >= 0 && i < previews_->MaterialCount()) {
            swatch = previews_->Icon(i, kSwatchSide).pixmap(sampleSwatch_->size());
            text = previews_->MaterialName(i);
        } else {
            text = QStringLiteral("№ %1").arg(sample.material);
        }
    }
    sampleSwatch_->setPixmap(swatch);
    sampleText_->setText(text);
    // List selection follows the sample; with a colour sample or none, nothing is selected.
    for (int row = 0; row < materials_->count(); ++row) {
        QListWidgetItem* item = materials_->item(row);
        item->setSelected(sample.kind == FillSample::Kind::Material &&
                          item->data(Qt::UserRole).toInt() == sample.material);
    }
    // Each button's enabled state comes from the view's own check for its command.
    for (const auto& [id, button] : buttons_) button->setEnabled(view_.CommandEnabled(id));
    fillUndo_->setText(Text(kFillUndoLabel).arg(view_.FillUndoCount()));
    hideUndo_->setText(Text(kHideUndoLabel).arg(view_.HideUndoCount()));
}

}  // namespace q8
