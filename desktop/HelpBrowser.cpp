// SPDX-License-Identifier: MIT
#include "HelpBrowser.h"

#include <QHelpEngineCore>

#include "Texts.h"

namespace q8 {

HelpBrowser::HelpBrowser(QHelpEngineCore& engine, QWidget* parent) : QTextBrowser(parent), engine_(engine) {
    setAccessibleName(Text("Текст справки"));
}

// A "qthelp" URL is read from the help engine: an HTML page comes back as text decoded from UTF-8,
// and any other resource, such as a picture, comes back as raw bytes. Other schemes use the
// browser's own loading.
QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (name.scheme() == "qthelp") {
        const QByteArray bytes = engine_.fileData(name);
        if (type == QTextDocument::HtmlResource) return QString::fromUtf8(bytes);
        return bytes;
    }
    return QTextBrowser::loadResource(type, name);
}

}  // namespace q8
