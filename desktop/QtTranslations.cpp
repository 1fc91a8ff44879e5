// SPDX-License-Identifier: MIT
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdlib>
#include <string_view>

namespace q8 {

namespace {

// Base names of the catalogue files; they double as the translators' object names.
constexpr const char* kQtRussian = "qtbase_ru";
constexpr const char* kEnglish = "q8orvi_en";

// Loads and installs a catalogue from the first folder that has it, once.
bool Install(const char* catalogue, const QStringList& folders) {
    // Without an application there is nothing to parent or install the translator into.
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) return false;
    // A direct child with the catalogue's name marks it as already installed, so repeated calls
    // add no duplicates.
    if (application->findChild<QTranslator*>(catalogue, Qt::FindDirectChildrenOnly) != nullptr) return true;
    auto* translator = new QTranslator(application);
    translator->setObjectName(catalogue);
    // The first folder where the catalogue both loads and installs wins. If none does, the
    // translator is deleted.
    for (const QString& folder : folders)
        if (translator->load(catalogue, folder) && QCoreApplication::installTranslator(translator))
            return true;
    delete translator;
    return false;
}

}  // namespace

bool InterfaceIsEnglish() {
    // The first set, non-empty variable decides alone: an empty LANGUAGE with LC_ALL="en_GB.UTF-8"
    // gives true even when LANG is Russian.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return std::string_view(value).starts_with("en");
    }
    return false;
}

QStringList TranslationFolders() {
    const QString folder = QCoreApplication::applicationDirPath();
    return {folder + "/translations", folder + "/../share/q8orvi/translations"};
}

bool InstallTranslations() {
    // Qt's Russian catalogue is installed only when English is not wanted or its catalogue is not
    // found. The result stays false even when that load succeeds.
    if (InterfaceIsEnglish() && Install(kEnglish, TranslationFolders())) return true;
    Install(kQtRussian, {QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
    return false;
}

}  // namespace q8
