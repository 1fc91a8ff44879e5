#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace q8 {

namespace {

constexpr const char* kCatalogue = "qtbase_ru";

}  // namespace

bool InstallQtTranslations() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) return false;
    if (application->findChild<QTranslator*>(kCatalogue, Qt::FindDirectChildrenOnly) != nullptr) return true;
    auto* translator = new QTranslator(application);
    translator->setObjectName(kCatalogue);
    if (!translator->load(kCatalogue, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

}  // namespace q8
