// SPDX-License-Identifier: MIT
#include "CQ8OrviHlp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHelpEngineCore>
#include <QMessageBox>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <functional>

#include "HelpBrowser.h"
#include "Texts.h"

namespace q8 {

namespace {

// Calls back when a widget is hidden by the program (closed or ended),
// not when the window system minimises it.
class HideWatch : public QObject {
  public:
    HideWatch(QWidget* widget, std::function<void()> hidden) : widget_(widget), hidden_(std::move(hidden)) {
        widget->installEventFilter(this);
    }
    ~HideWatch() override {
        if (widget_) widget_->removeEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Hide && !event->spontaneous()) {
            // The callback may end this watch.
            const std::function<void()> hidden = hidden_;
            hidden();
        }
        return false;
    }

  private:
    QPointer<QWidget> widget_;
    std::function<void()> hidden_;
};

}  // namespace

QString FindHelpFile(const QString& programFolder, const QString& fileName) {
    const QDir folder(programFolder);
    const QString beside = folder.absoluteFilePath(fileName);
    if (QFileInfo(beside).isFile()) return beside;
    const QString installed = QDir::cleanPath(folder.absoluteFilePath("../share/q8orvi/" + fileName));
    return QFileInfo(installed).isFile() ? installed : beside;
}

CQ8OrviHlp::CQ8OrviHlp(QString helpFile) : helpFile_(std::move(helpFile)) {
    if (helpFile_.isEmpty()) {
        const QFileInfo program(QCoreApplication::applicationFilePath());
        helpFile_ = FindHelpFile(program.absolutePath(), program.completeBaseName() + ".qch");
    }
}

CQ8OrviHlp::~CQ8OrviHlp() {
    ownerWatch_.reset();
    mainWatch_.reset();
    delete window_.data();
}

void CQ8OrviHlp::CloseWith(QWidget* mainWindow) {
    mainWatch_ = std::make_unique<HideWatch>(mainWindow, [this] {
        if (window_) window_->close();
    });
}

void CQ8OrviHlp::Attach(QWidget* owner) {
    if (window_->parentWidget() == owner) return;
    const bool shown = window_->isVisible();
    const QRect place = window_->geometry();
    // A window of a modal dialog is not blocked by it; a dialog that ends
    // gives the window back before it goes.
    ownerWatch_.reset();
    window_->setParent(owner, Qt::Window);
    // A window never shown yet is placed by the window manager, not at 0,0.
    if (shown) window_->setGeometry(place);
    if (owner != nullptr) ownerWatch_ = std::make_unique<HideWatch>(owner, [this] { Attach(nullptr); });
    if (shown) window_->show();
}

bool CQ8OrviHlp::Setup() {
    if (engine_) return !namespace_.isEmpty();
    // The engine keeps its register of help files in a collection of its own.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(folder);
    engine_ =
        std::make_unique<QHelpEngineCore>(folder + "/" + QFileInfo(helpFile_).completeBaseName() + ".qhc");
    engine_->setReadOnly(false);
    if (!engine_->setupData()) return false;
    namespace_ = QHelpEngineCore::namespaceName(helpFile_);
    if (namespace_.isEmpty()) return false;
    // The register keeps the path it was given: a file since moved or found
    // elsewhere (a build tree, then an installed program) is registered anew.
    if (engine_->documentationFileName(namespace_) != QFileInfo(helpFile_).absoluteFilePath()) {
        engine_->unregisterDocumentation(namespace_);
        engine_->registerDocumentation(helpFile_);
    }
    return engine_->registeredDocumentations().contains(namespace_);
}

void CQ8OrviHlp::ShowTopic(const QString& topic) {
    if (!Setup()) {
        QMessageBox::warning(nullptr, "Q8Orvi", Text("Справка не найдена:\n%1").arg(helpFile_));
        return;
    }
    const QList<QUrl> pages = engine_->files(namespace_, QString(), "htm");
    QUrl url;
    for (const QUrl& page : pages)
        if (page.fileName() == topic) url = page;
    if (url.isEmpty() && !pages.isEmpty()) url = pages.first();
    if (!window_) {
        window_ = new QWidget(nullptr, Qt::Window);
        window_->setWindowTitle(Text("Справка Q8Orvi"));
        window_->setAccessibleName(Text("Справка"));
        // Help alone does not keep the program running.
        window_->setAttribute(Qt::WA_QuitOnClose, false);
        window_->resize(640, 520);
        browser_ = new HelpBrowser(*engine_, window_);
        auto* layout = new QVBoxLayout(window_);
        layout->addWidget(browser_);
    }
    Attach(QApplication::activeModalWidget());
    browser_->setSource(url);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

QString CQ8OrviHlp::CurrentTopic() const {
    return window_ ? browser_->source().fileName() : QString();
}

QWidget* CQ8OrviHlp::Window() const {
    return window_.data();
}

}  // namespace q8
