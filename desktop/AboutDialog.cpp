// SPDX-License-Identifier: MIT
#include "AboutDialog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "CQ8OrviHlp.h"
#include "DialogCommon.h"
#include "app/CExecImageVersion.h"

namespace q8 {

namespace {

// The object name lets a label be found by name. The accessible name starts as the shown text.
// addWidget gives the label a parent, which then owns it.
QLabel* AddText(QVBoxLayout* layout, const char* name, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setAccessibleName(text);
    layout->addWidget(label);
    return label;
}

// fromStdString reads the bytes as UTF-8.
QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

AboutDialog::AboutDialog(CQ8OrviHlp& help, QWidget* parent) : QDialog(parent) {
    setWindowTitle(Text("О приложении"));
    setAccessibleName(Text("О приложении"));
    auto* layout = new QVBoxLayout(this);
    // Version data is read from the running program's own file.
    const CExecImageVersion version(QCoreApplication::applicationFilePath().toStdString());
    AddText(layout, "product", Text("%1 (Просмотр моделей)").arg(FromUtf8(CExecImageVersion::ProductName())));
    AddText(layout, "version", "Version: " + FromUtf8(CExecImageVersion::ProductVersion()));
    // The "created" row appears only when the file's creation time is known. The time is in
    // seconds since the epoch and is shown in the locale's short format.
    if (const auto created = version.CreationTime()) {
        const QDateTime time = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(*created));
        AddText(layout, "created", Text("Создано: %1").arg(QLocale().toString(time, QLocale::ShortFormat)));
    }
    AddText(layout, "copyright", FromUtf8(CExecImageVersion::LegalCopyright()));
    AddText(layout, "company", FromUtf8(CExecImageVersion::CompanyName()));
    AddText(layout, "license", Text("Распространяется по лицензии MIT"));
    // The label's text is markup, so a plain accessible name replaces it, and the link opens in
    // the system's browser.
    QLabel* link = AddText(layout, "link", "<a href=\"https://q8orvi.example.org/\">q8orvi.example.org</a>");
    link->setAccessibleName(Text("Сайт программы"));
    link->setOpenExternalLinks(true);
    link->setCursor(Qt::PointingHandCursor);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName("OK");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // help is captured by reference, so it must outlive the dialog.
    InstallHelpKey(this, [&help] { help.ShowTopic("Vved.htm"); });
}

}  // namespace q8
