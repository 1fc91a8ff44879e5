// SPDX-License-Identifier: MIT
#include "Texts.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <vector>

#include "app/CQ8OrviDoc.h"
#include "materials/COrviMaterial.h"
#include "platform/AtomicSave.h"

namespace q8 {

namespace {

// Every message format with which the core fills in a path, a name or a number.
constexpr const char* kMessageFormats[] = {
    kSaveFailedFormat,
    CQ8OrviDoc::kLoadErrorFormat,
    CQ8OrviDoc::kNotASceneFormat,  // before the foreign model's format, which would take it too
    CQ8OrviDoc::kForeignLoadErrorFormat,
    COrviMaterial::kLibraryNotFoundFormat,
    COrviMaterial::kMissingFileFormat,
};

const QRegularExpression& Placeholder() {
    // Only %1 to %9 are recognised, so "%10" reads as %1 followed by "0".
    static const QRegularExpression placeholder(QStringLiteral("%([1-9])"));
    return placeholder;
}

// Fills each placeholder once, so that an argument looking like one stays as it is.
QString Fill(const QString& format, const QStringList& arguments) {
    QString message;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& m : Placeholder().globalMatch(format)) {
        const qsizetype number = m.captured(1).toInt();
        message += format.mid(done, m.capturedStart() - done);
        // A placeholder with no argument, such as %3 when there are two arguments, stays in the
        // message as written.
        message += number <= arguments.size() ? arguments[number - 1] : m.captured();
        // Scanning resumes after the placeholder in the format, never in the inserted text, so an
        // argument containing "%1" is kept as it is.
        done = m.capturedEnd();
    }
    return message + format.mid(done);
}

// The arguments of `message` when it was made from `format`.
std::optional<QStringList> Arguments(const QString& format, const QString& message) {
    QString pattern;
    std::vector<int> numbers;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& m : Placeholder().globalMatch(format)) {
        // The literal pieces are escaped and each placeholder becomes a greedy (.*) group, in the
        // order the placeholders appear in the format.
        pattern += QRegularExpression::escape(format.mid(done, m.capturedStart() - done)) + "(.*)";
        numbers.push_back(m.captured(1).toInt());
        done = m.capturedEnd();
    }
    pattern += QRegularExpression::escape(format.mid(done));
    // The anchored pattern must match the whole message; DotMatchesEverythingOption lets an
    // argument span line breaks.
    const QRegularExpressionMatch match = QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                                             QRegularExpression::DotMatchesEverythingOption)
                                              .match(message);
    // A format with no placeholders never matches here, so such messages fall through to the plain
    // Text lookup.
    if (numbers.empty() || !match.hasMatch()) return std::nullopt;
    QStringList arguments;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const auto index = static_cast<qsizetype>(numbers[i] - 1);
        while (arguments.size() <= index) arguments << QString();
        // Each argument goes through Text, so a program text such as a reason is translated, and
        // anything else comes back unchanged.
        arguments[index] = Text(match.captured(static_cast<int>(i + 1)).toStdString());
    }
    return arguments;
}

}  // namespace

QString Text(const char* utf8, const char* disambiguation) {
    // QCoreApplication::translate returns the source text when no installed translator has it.
    return QCoreApplication::translate(kTextContext, utf8, disambiguation);
}

QString Text(const std::string& utf8) {
    return Text(utf8.c_str());
}

QString MessageText(const std::string& utf8) {
    const QString message = QString::fromStdString(utf8);
    // Formats are tried in the array's order and the first one that matches wins.
    for (const char* format : kMessageFormats)
        if (const std::optional<QStringList> arguments = Arguments(QString::fromUtf8(format), message))
            return Fill(Text(format), *arguments);
    // A message matching no format is translated whole.
    return Text(utf8);
}

}  // namespace q8
