// SPDX-License-Identifier: MIT
#include "DialogCommon.h"

#include <QAbstractButton>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QToolButton>

#include "DialogHost.h"
#include "navigation/CStoreVpDlg.h"

// The icons live in a static library: their resource registers when first used.
static void InitIcons() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this helper sits outside q8.
    Q_INIT_RESOURCE(icons);
}

namespace q8 {

namespace {
HelpHandler& Handler() {
    // As a function-local static, the handler is built at its first use, so SetHelpHandler works
    // whenever it is called, regardless of static initialisation order.
    static HelpHandler handler;
    return handler;
}
}  // namespace

void SetHelpHandler(HelpHandler handler) {
    Handler() = std::move(handler);
}

const HelpHandler& GetHelpHandler() {
    return Handler();
}

QIcon ProjectIcon(const char* name) {
    // The static initialiser runs InitIcons exactly once, on the first ProjectIcon call.
    static const bool registered = (InitIcons(), true);
    (void)registered;
    // For example, "open" becomes ":/icons/open.svg".
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
}

QToolButton* MakeIconButton(QWidget* parent, const char* icon, const QString& tooltip) {
    auto* button = new QToolButton(parent);
    button->setIcon(ProjectIcon(icon));
    button->setIconSize(QSize(20, 20));
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setAutoRaise(false);
    return button;
}

void NameAfterText(QAbstractButton* button) {
    button->setAccessibleName(button->text().trimmed());
}

void PlaceAtCursor(QWidget* dialog) {
    const QPoint cursor = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(cursor);
    // If the pointer is on no screen, the primary screen is used; with no screen at all the dialog
    // stays where it was.
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    // adjustSize comes first, so the size handed to PlaceStoreVpDlg is the dialog's laid-out size.
    dialog->adjustSize();
    const QRect area = screen->geometry();
    // The pointer is passed relative to its screen, and the result is moved back by the screen's
    // origin.
    const DialogPlacement p = PlaceStoreVpDlg(cursor.x() - area.x(), cursor.y() - area.y(), area.width(),
                                              area.height(), dialog->width(), dialog->height());
    dialog->move(area.x() + p.x, area.y() + p.y);
}

namespace {

// F1 that reaches `widget` or comes up from a child of it asks for help.
// It claims the key before the shortcuts, so that the main frame's
// program-wide F1 does not clash with it.
class HelpKey : public QObject {
  public:
    // Parented to the widget, the filter object is deleted along with it.
    HelpKey(QWidget* widget, std::function<void()> ask) : QObject(widget), ask_(std::move(ask)) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // F1 with any modifier, such as Shift+F1, is left to others.
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
        event->accept();
        // Accepting the ShortcutOverride makes Qt deliver F1 as a key press instead of a shortcut;
        // help is asked for only on the press, once per press.
        if (event->type() == QEvent::KeyPress) ask_();
        return true;
    }

  private:
    std::function<void()> ask_;
};

}  // namespace

void InstallHelpKey(QWidget* widget, std::function<void()> ask) {
    new HelpKey(widget, std::move(ask));
}

void InstallHelpKey(QWidget* widget, const char* topic) {
    InstallHelpKey(widget, [name = Text(topic)] {
        // The handler is looked up on each press, so a handler set after installation still works;
        // the topic is translated once, at installation.
        if (GetHelpHandler()) GetHelpHandler()(name);
    });
}

QColor FromColourValue(int32_t colour) {
    // For example, 0x0000FF gives red 255; the bits above the low 24 are ignored.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

int32_t ToColourValue(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

}  // namespace q8
