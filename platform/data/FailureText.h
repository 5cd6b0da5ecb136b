#pragma once
// How the text of a failure is read: what a clerk is told, and the details
// for whoever has to look closer. The text travels as one string (a routine
// puts its own sentence in front of the cause it caught, "[Tag]保存出错！\r"
// + cause), and one rule splits it where a box shows it:
//
//  - everything from the details mark on is detail: the engine's own text,
//    the statement, a check's lines (withDetails puts the mark there);
//  - of the rest, a line with no Chinese character in it is detail (an
//    English error text, a statement, a component name), unless it is a
//    file or folder name alone; a bracketed routine tag ("[SaveData]") in
//    front of a line is detail too;
//  - what remains is the clerk's text; when nothing remains he is told that
//    the operation did not finish and the reason is in the details.
//
//     withDetails("数据库正被其他用户或程序使用，请稍后再试。", "database is locked：Insert Into …")
#include <QString>

namespace platform {

/// Starts the details part of a failure text (a control character no
/// sentence holds).
inline constexpr QChar kDetailsMark{0x1E};

/// sentence, "\r", the mark and details; the sentence alone when there are
/// no details.
QString withDetails(const QString& sentence, const QString& details);

struct FailureText {
    QString text;     ///< for the clerk: Chinese sentences only, lines joined by "\r"
    QString details;  ///< the rest, in its order, one part a line ("\n")
};

/// The rule above.
FailureText splitFailureText(const QString& message);

/// The whole text as one readable block (the mark as a line break): for a log.
QString plainFailureText(const QString& message);

}  // namespace platform
