// SPDX-License-Identifier: MIT
#include "CQ8OrviApp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

#include "AboutDialog.h"
#include "CMainFrame.h"
#include "CQ8OrviHlp.h"
#include "DialogCommon.h"
#include "DialogHost.h"
#include "QtTranslations.h"
#include "app/SceneFileTypes.h"

namespace q8 {

namespace {

// The group holds entries File1 to FileN, numbered from 1.
constexpr const char* kRecentGroup = "Recent File List";

}  // namespace

CQ8OrviApp::CQ8OrviApp() = default;
// The dialogs' help handler captures this and uses help_, so it is cleared before either goes.
CQ8OrviApp::~CQ8OrviApp() {
    SetHelpHandler({});
}

bool CQ8OrviApp::InitInstance(const QStringList& arguments) {
    InstallTranslations();
    // Any argument after the program's own name counts as starting with a file.
    values_.startedWithArgument = arguments.size() >= 2;
    // The main frame reads the settings as it is made.
    settings_ = PreferSettings::Read(platform_);
    help_ = std::make_unique<CQ8OrviHlp>();
    // F1 in the dialogs shows their topics in the same help window.
    SetHelpHandler([this](const QString& topic) { help_->ShowTopic(topic); });
    QApplication::setWindowIcon(ProjectIcon("q8orvi"));
    mainFrame_ = std::make_unique<CMainFrame>(*this);
    help_->CloseWith(mainFrame_.get());
    mainFrame_->UpdateRecentFiles(RecentFiles());
    mainFrame_->show();
    const QString folder = QCoreApplication::applicationDirPath();
    // Both dialog folders start out at the program's folder.
    values_.lastDialogPath = values_.currentLibraryPath = folder.toStdString();
    // Every scene named opens; starting fails only when none of them did.
    if (arguments.size() < 2) return true;
    bool opened = false;
    // OpenDocumentFile comes first in the expression so every argument is tried; written as
    // "opened || …", short-circuiting would skip the rest after the first success.
    for (const QString& path : arguments.mid(1)) opened = OpenDocumentFile(path) || opened;
    return opened;
}

QStringList CQ8OrviApp::RecentFiles() const {
    QSettings settings("Q8Orvi Applications", "Q8Orvi");
    settings.beginGroup(kRecentGroup);
    QStringList paths;
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const QString path = settings.value(QString("File%1").arg(i)).toString();
        // Empty entries are skipped, so gaps close up: with File1 and File3 set, the list has two
        // items.
        if (!path.isEmpty()) paths << path;
    }
    return paths;
}

void CQ8OrviApp::WriteRecentFiles(const QStringList& paths) {
    QSettings settings("Q8Orvi Applications", "Q8Orvi");
    settings.beginGroup(kRecentGroup);
    // Every key is written and unused ones are blanked, so a shorter list clears old entries;
    // paths past kRecentFileCount are dropped.
    for (int i = 0; i < kRecentFileCount; ++i)
        settings.setValue(QString("File%1").arg(i + 1), i < paths.size() ? paths[i] : QString());
    settings.sync();
    // The list is read back rather than passed on, so the menu shows exactly what was stored.
    mainFrame_->UpdateRecentFiles(RecentFiles());
}

void CQ8OrviApp::AddRecentFile(const QString& path) {
    QStringList paths = RecentFiles();
    const QString full = QFileInfo(path).absoluteFilePath();
    // Paths are stored absolute and any earlier copy is removed, so reopening a file moves it to
    // the top instead of listing it twice.
    paths.removeAll(full);
    paths.prepend(full);
    WriteRecentFiles(paths);
}

bool CQ8OrviApp::OpenDocumentFile(const QString& path) {
    if (!mainFrame_->OpenScene(path)) {
        // An entry whose file has gone would fail the same way every time.
        if (!QFileInfo::exists(path)) {
            QStringList paths = RecentFiles();
            if (paths.removeAll(QFileInfo(path).absoluteFilePath()) > 0) WriteRecentFiles(paths);
        }
        return false;
    }
    AddRecentFile(path);
    return true;
}

void CQ8OrviApp::OnFileOpen() {
    QString folder = QString::fromStdString(values_.lastDialogPath);
    // lastDialogPath may hold the file chosen last time, and the dialog then starts in that file's
    // folder.
    if (QFileInfo(folder).isFile()) folder = QFileInfo(folder).absolutePath();
    QFileDialog dialog(mainFrame_.get(), Text("Открыть сцену"), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QStringList filters = QtNameFilters(SceneOpenFilter());
    dialog.setNameFilters(filters);
    // The row counts from 1, and a row out of range leaves the dialog's default filter.
    if (openFilterRow_ >= 1 && openFilterRow_ <= filters.size())
        dialog.selectNameFilter(filters.at(openFilterRow_ - 1));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // indexOf gives -1 for a filter that is not listed, which leaves the remembered row unchanged;
    // index 0 is stored as row 1.
    if (const auto row = filters.indexOf(dialog.selectedNameFilter()); row >= 0)
        openFilterRow_ = static_cast<int>(row) + 1;
    const QString path = dialog.selectedFiles().first();
    // The path is remembered before the open, so it is kept even if the open fails.
    values_.lastDialogPath = path.toStdString();
    OpenDocumentFile(path);
}

void CQ8OrviApp::OnAppAbout() {
    AboutDialog about(*help_, mainFrame_.get());
    about.exec();
}

void CQ8OrviApp::OnHelp() {
    help_->ShowTopic("Vved.htm");
}

}  // namespace q8
