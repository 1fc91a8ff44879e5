#include "CNumEditWidget.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "navigation/CNumEdit.h"
#include "navigation/CNumSpinCtrl.h"

namespace q8 {

CNumEditWidget::CNumEditWidget(CNumEdit& model, QWidget* parent) : QLineEdit(parent), model_(model) {
    setContextMenuPolicy(Qt::NoContextMenu);  // pastes go through the keys and the model
    ShowModel();
}

void CNumEditWidget::ShowModel() {
    const QString text = QString::fromStdString(model_.Text());
    if (text == this->text()) return;
    setText(text);
    emit Changed();
}

void CNumEditWidget::keyPressEvent(QKeyEvent* event) {
    const QString before = text();
    const QString typed = event->text();
    QLineEdit::keyPressEvent(event);
    const QString after = text();
    if (typed == QStringLiteral(" ")) {
        Edited(U' ', before, after);
        return;
    }
    if (after == before) return;
    char32_t key = 0;
    if (event->key() == Qt::Key_Backspace)
        key = U'\b';
    else if (typed.size() == 1)
        key = typed.at(0).unicode();
    Edited(key, before, after);
}

void CNumEditWidget::Edited(char32_t typed, const QString& before, const QString& after) {
    const int cursor = cursorPosition();
    model_.SetText(before.toStdString());
    switch (model_.Type(typed, after.toStdString())) {
        case CNumEdit::TypeResult::kSwallowed:
            setText(before);
            setCursorPosition(cursor > 0 ? cursor - 1 : 0);
            break;
        case CNumEdit::TypeResult::kAccepted:
            break;
        case CNumEdit::TypeResult::kRefused:
            setText(QString::fromStdString(model_.Text()));
            selectAll();
            break;
    }
    if (text() != before) emit Changed();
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

void CNumSpinWidget::Step(int change) {
    model_.DeltaPos(change);
    buddy_.ShowModel();
}

void CNumSpinWidget::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0) Step(steps);
    event->accept();
}

}  // namespace q8
