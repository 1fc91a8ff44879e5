// SPDX-License-Identifier: MIT
#include "CNumEditWidget.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>
#include <QWheelEvent>

#include "navigation/CNumEdit.h"
#include "navigation/CNumSpinCtrl.h"

namespace q8 {

namespace {

// Holds every way text arrives (keys, paste, drop, input methods) to what
// the model lets stand.
class NumEditValidator : public QValidator {
  public:
    NumEditValidator(const CNumEdit& model, QObject* parent) : QValidator(parent), model_(model) {}

    // Swallowed characters are removed from the end backwards, so the indices still to be visited
    // stay valid. The cursor moves left for each removal before it: if the middle one of three
    // characters is swallowed with the cursor at 3, the input becomes two characters and the
    // cursor 2.
    State validate(QString& input, int& cursor) const override {
        // What the model swallows goes without a word, whichever way it came.
        for (qsizetype i = input.size(); i-- > 0;)
            if (CNumEdit::Swallows(input.at(i).unicode())) {
                input.remove(i, 1);
                if (i < cursor) --cursor;
            }
        // Any verdict that is not acceptable or intermediate returns Invalid. QLineEdit then keeps
        // its old text and emits inputRejected.
        switch (model_.CheckInput(input.toStdString())) {
            case NumEditInput::kAcceptable:
                return Acceptable;
            case NumEditInput::kIntermediate:
                return Intermediate;
            case NumEditInput::kInvalid:
                break;
        }
        return Invalid;
    }

    // QLineEdit calls this when editing ends on text that is not Acceptable, and the model's
    // settled text replaces it.
    void fixup(QString& input) const override {
        input = QString::fromStdString(model_.Settled(input.toStdString()));
    }

  private:
    const CNumEdit& model_;
};

}  // namespace

// The validator is set before ShowModel, so even the first text passes through it.
CNumEditWidget::CNumEditWidget(CNumEdit& model, QWidget* parent) : QLineEdit(parent), model_(model) {
    setContextMenuPolicy(Qt::NoContextMenu);  // pastes go through the keys and the model
    setValidator(new NumEditValidator(model_, this));
    connect(this, &QLineEdit::inputRejected, this, &CNumEditWidget::Refused);
    connect(this, &QLineEdit::textChanged, this, &CNumEditWidget::Follow);
    ShowModel();
}

// Does nothing when the text already matches, so callers can use it freely. Otherwise setText
// fires textChanged, and Follow returns early because the text now equals the model's.
void CNumEditWidget::ShowModel() {
    const QString text = QString::fromStdString(model_.Text());
    if (text == this->text()) return;
    setText(text);
    emit Changed();
}

// Text equal to the model's comes from ShowModel or Refused, and emits nothing here.
void CNumEditWidget::Follow(const QString& text) {
    if (text.toStdString() == model_.Text()) return;
    // The validator let it through, so the model takes it.
    if (model_.Type(0, text.toStdString()) == CNumEdit::TypeResult::kRefused) {
        Refused();
        return;
    }
    emit Changed();
}

// The model is reset first, and its text is then shown fully selected, so the next key replaces
// it.
void CNumEditWidget::Refused() {
    model_.Refuse();
    setText(QString::fromStdString(model_.Text()));
    selectAll();
}

CNumSpinWidget::CNumSpinWidget(CNumSpinCtrl& model, CNumEditWidget& buddy, QWidget* parent)
    : QWidget(parent), model_(model), buddy_(buddy) {
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    const QString name = buddy.accessibleName();
    up_->setAccessibleName(name + QStringLiteral(" +"));
    down_->setAccessibleName(name + QStringLiteral(" -"));
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        // The two 18 by 11 buttons stack with no spacing into a column 22 pixels high. They repeat
        // while held.
        b->setFixedSize(18, 11);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
}

// The model moves the value and the buddy shows it. The buddy's ShowModel emits Changed only if
// the text actually changed.
void CNumSpinWidget::Step(int change) {
    model_.DeltaPos(change);
    buddy_.ShowModel();
}

// One step per 120 units of wheel delta. Integer division truncates, so 60 gives no step, 240
// gives 2 and -120 gives -1. The event is always accepted, so it never reaches the parent.
void CNumSpinWidget::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0) Step(steps);
    event->accept();
}

}  // namespace q8
