// SPDX-License-Identifier: MIT
#include "CFrustumDlgWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "DialogCommon.h"
#include "navigation/CFrustumDlg.h"

namespace q8 {

namespace {

// The slider drawn in its three colours: handle, the part up to the
// handle, and the rest of the groove.
QString SliderStyle(const unsigned (&colours)[3]) {
    // Each colour value goes through FromColourValue, as an int32_t, and its name() becomes the
    // colour text in the style sheet.
    const auto name = [](unsigned c) { return FromColourValue(static_cast<int32_t>(c)).name(); };
    // The arguments fill %1, %2 and %3 in order, so colours[0] paints the handle, colours[1] the
    // filled part up to it and colours[2] the rest of the groove. The -5px vertical margin lets
    // the 12px handle stand out above and below the 6px groove.
    return QStringLiteral(
               "QSlider::groove:horizontal { height: 6px; background: %3; border-radius: 3px; }"
               "QSlider::sub-page:horizontal { background: %2; border-radius: 3px; }"
               "QSlider::handle:horizontal { background: %1; width: 12px; margin: -5px 0; border-radius: "
               "3px; }")
        .arg(name(colours[0]), name(colours[1]), name(colours[2]));
}

// A push button with the project icon and the text run through Text, whose accessible name follows
// that text.
QPushButton* MakeButton(QWidget* parent, const char* icon, const char* text) {
    auto* button = new QPushButton(ProjectIcon(icon), Text(text), parent);
    NameAfterText(button);
    // Enter presses the button that has the focus, elsewhere OK.
    button->setAutoDefault(true);
    return button;
}

}  // namespace

// The grid has four columns: low label, slider, high label and read-only edit. Row 0 holds the
// turn heading, rows 1 and 2 the two turn sliders, row 3 the aperture heading and row 4 the
// aperture slider.
CFrustumDlgWidget::CFrustumDlgWidget(CFrustumDlg& model, QWidget* parent) : QDialog(parent), model_(model) {
    setWindowTitle(Text(CFrustumDlg::kTitle));
    setAccessibleName(windowTitle());
    auto* grid = new QGridLayout;
    const auto label = [this](const char* text) {
        auto* l = new QLabel(Text(text), this);
        l->setAccessibleName(l->text());
        return l;
    };
    grid->addWidget(label(CFrustumDlg::kTurnLabel), 0, 0, 1, 4);
    struct Row {
        const char* low;
        const char* high;
        const char* name;
    };
    // The rows are indexed by slider number, so their order must follow CFrustumDlg::Slider. The
    // aperture row has no end labels, and its null pointers skip those two cells.
    const Row rows[] = {{CFrustumDlg::kLeftLabel, CFrustumDlg::kRightLabel, "поворот камеры: левее - правее"},
                        {CFrustumDlg::kDownLabel, CFrustumDlg::kUpLabel, "поворот камеры: ниже - выше"},
                        {nullptr, nullptr, CFrustumDlg::kApertureLabel}};
    for (int i = 0; i < CFrustumDlg::kSliderCount; ++i) {
        const auto which = static_cast<CFrustumDlg::Slider>(i);
        // Each slider opens on the model's range, position and text.
        const CFrustumDlg::SliderState& state = model_.State(which);
        auto* slider = new QSlider(Qt::Horizontal, this);
        slider->setRange(state.minimum, state.maximum);
        slider->setValue(state.position);
        slider->setTickInterval(CFrustumDlg::kTickInterval);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setStyleSheet(SliderStyle(CFrustumDlg::kSliderColours[i]));
        slider->setAccessibleName(Text(rows[i].name));
        slider->setMinimumWidth(220);
        auto* edit = new QLineEdit(QString::fromStdString(state.text), this);
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignCenter);
        edit->setFixedWidth(48);
        edit->setAccessibleName(Text(rows[i].name));
        // A move goes to the model first, and the edit then shows the model's text for that
        // slider. The edit therefore shows whatever the model makes of the position, not the raw
        // integer.
        connect(slider, &QSlider::valueChanged, this, [this, which, edit](int position) {
            model_.Move(which, position);
            edit->setText(QString::fromStdString(model_.State(which).text));
        });
        sliders_[i] = slider;
        edits_[i] = edit;
        // For i = 0 this is row 1 and for i = 1 row 2. The aperture goes to row 4, which leaves
        // row 3 for its heading.
        const int line = i == CFrustumDlg::kAperture ? 4 : 1 + i;
        if (i == CFrustumDlg::kAperture) grid->addWidget(label(CFrustumDlg::kApertureLabel), 3, 0, 1, 4);
        if (rows[i].low != nullptr) grid->addWidget(label(rows[i].low), line, 0);
        grid->addWidget(slider, line, 1);
        if (rows[i].high != nullptr) grid->addWidget(label(rows[i].high), line, 2);
        grid->addWidget(edit, line, 3);
    }

    QPushButton* reset = MakeButton(this, "reset", CFrustumDlg::kResetText);
    QPushButton* ok = MakeButton(this, "ok", CFrustumDlg::kOkText);
    QPushButton* cancel = MakeButton(this, "cancel", CFrustumDlg::kCancelText);
    ok->setDefault(true);
    // Reset calls QDialog::accept directly, so the override and with it model_.Ok() are skipped
    // after model_.Reset().
    connect(reset, &QPushButton::clicked, this, [this] {
        model_.Reset();
        QDialog::accept();
    });
    // OK goes through the override below, so the model's Ok runs before the dialog closes. Cancel
    // never reaches the model.
    connect(ok, &QPushButton::clicked, this, &CFrustumDlgWidget::accept);
    connect(cancel, &QPushButton::clicked, this, &CFrustumDlgWidget::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(reset);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    InstallHelpKey(this, CFrustumDlg::kHelpTopic);
}

// Enter also lands here through the default OK button, unless another auto-default button has the
// focus.
void CFrustumDlgWidget::accept() {
    model_.Ok();
    QDialog::accept();
}

}  // namespace q8
