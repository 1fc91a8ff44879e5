#include "CQ8OrviHlp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHelpEngineCore>
#include <QMessageBox>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "HelpBrowser.h"

namespace q8 {

CQ8OrviHlp::CQ8OrviHlp(QString helpFile) : helpFile_(std::move(helpFile)) {
    if (helpFile_.isEmpty()) {
        const QFileInfo program(QCoreApplication::applicationFilePath());
        helpFile_ = program.absolutePath() + "/" + program.completeBaseName() + ".qch";
    }
}

CQ8OrviHlp::~CQ8OrviHlp() = default;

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
    if (!engine_->registeredDocumentations().contains(namespace_)) engine_->registerDocumentation(helpFile_);
    return engine_->registeredDocumentations().contains(namespace_);
}

void CQ8OrviHlp::ShowTopic(const QString& topic) {
    if (!Setup()) {
        QMessageBox::warning(nullptr, "Q8Orvi", "Справка не найдена:\n" + helpFile_);
        return;
    }
    const QList<QUrl> pages = engine_->files(namespace_, QString(), "htm");
    QUrl url;
    for (const QUrl& page : pages)
        if (page.fileName() == topic) url = page;
    if (url.isEmpty() && !pages.isEmpty()) url = pages.first();
    if (!window_) {
        window_ = std::make_unique<QWidget>();
        window_->setWindowTitle("Справка Q8Orvi");
        window_->setAccessibleName("Справка");
        window_->resize(640, 520);
        browser_ = new HelpBrowser(*engine_, window_.get());
        auto* layout = new QVBoxLayout(window_.get());
        layout->addWidget(browser_);
    }
    browser_->setSource(url);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

QString CQ8OrviHlp::CurrentTopic() const {
    return browser_ != nullptr ? browser_->source().fileName() : QString();
}

QWidget* CQ8OrviHlp::Window() const {
    return window_.get();
}

}  // namespace q8
