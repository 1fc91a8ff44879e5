#include "DialogCommon.h"

#include <QAbstractButton>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>

#include "DialogHost.h"
#include "navigation/CStoreVpDlg.h"

// The icons live in a static library: their resource registers when first used.
static void InitIcons() {
    Q_INIT_RESOURCE(icons);
}

namespace q8 {

namespace {
HelpHandler& Handler() {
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
    static const bool registered = (InitIcons(), true);
    (void)registered;
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
}

QToolButton* MakeIconButton(QWidget* parent, const char* icon, const char* tooltip) {
    auto* button = new QToolButton(parent);
    button->setIcon(ProjectIcon(icon));
    button->setIconSize(QSize(20, 20));
    button->setToolTip(Text(tooltip));
    button->setAccessibleName(Text(tooltip));
    button->setAutoRaise(false);
    return button;
}

void NameAfterText(QAbstractButton* button) {
    button->setAccessibleName(button->text().trimmed());
}

void PlaceAtCursor(QWidget* dialog) {
    const QPoint cursor = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(cursor);
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    dialog->adjustSize();
    const QRect area = screen->geometry();
    const DialogPlacement p = PlaceStoreVpDlg(cursor.x() - area.x(), cursor.y() - area.y(), area.width(),
                                              area.height(), dialog->width(), dialog->height());
    dialog->move(area.x() + p.x, area.y() + p.y);
}

void InstallHelpKey(QWidget* widget, const char* topic) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F1), widget);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    const QString name = Text(topic);
    QObject::connect(shortcut, &QShortcut::activated, widget, [name] {
        if (GetHelpHandler()) GetHelpHandler()(name);
    });
}

QColor FromColourValue(int32_t colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

int32_t ToColourValue(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

}  // namespace q8
