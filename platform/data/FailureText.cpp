#include "FailureText.h"

#include <QRegularExpression>
#include <QStringList>

namespace platform {

namespace {

/// A line that is a file or folder name alone (where the program looked
/// for a database): the clerk needs it to act.
bool isPath(const QString& line)
{
    static const QRegularExpression kPath(QStringLiteral("^\\s*[“\"]?([A-Za-z]:)?[\\\\/][^=;:*?<>|]*[”\"]?\\s*$"));
    return kPath.match(line).hasMatch();
}

bool holdsChinese(const QString& line)
{
    for (const QChar c : line)
        if (c.script() == QChar::Script_Han)
            return true;
    return false;
}

}  // namespace

QString withDetails(const QString& sentence, const QString& details)
{
    if (details.isEmpty())
        return sentence;
    return sentence.isEmpty() ? kDetailsMark + details : sentence + u'\r' + kDetailsMark + details;
}

FailureText splitFailureText(const QString& message)
{
    static const QRegularExpression kLineBreak(QStringLiteral("\r\n|\r|\n"));
    static const QRegularExpression kRoutineTag(QStringLiteral("^\\s*\\[[^\\]\\p{Han}]*\\]"));
    const qsizetype mark = message.indexOf(kDetailsMark);
    QStringList text;
    QStringList details;
    for (const QString& line : message.left(mark < 0 ? message.size() : mark).split(kLineBreak)) {
        QString rest = line;
        if (const QRegularExpressionMatch tag = kRoutineTag.match(rest); tag.hasMatch()) {
            details << tag.captured().trimmed();
            rest = rest.mid(tag.capturedLength());
        }
        if (rest.trimmed().isEmpty())
            continue;
        (holdsChinese(rest) || isPath(rest) ? text : details) << rest.trimmed();
    }
    if (mark >= 0) {
        for (const QString& line : message.mid(mark).remove(kDetailsMark).split(kLineBreak))
            if (!line.trimmed().isEmpty())
                details << line.trimmed();
    }
    // The clerk's lines keep the programs' line break; the details are one
    // part a line for the box's plain-text details pane.
    FailureText result{text.join(u'\r'), details.join(u'\n')};
    if (result.text.isEmpty())
        result.text = QStringLiteral("操作没有完成，原因请看详细信息。");
    return result;
}

QString plainFailureText(const QString& message)
{
    return QString(message).remove(kDetailsMark);
}

}  // namespace platform
