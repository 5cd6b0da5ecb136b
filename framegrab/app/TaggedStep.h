#pragma once
// The photo desk's routines report a failure under their own tag, the tag
// and the error's text run together ("[SaveData]出错" + text): a step run
// here shows that text once, through the one guarded command path, and then
// stops the command that called it without a second message.
//
//     if (!TaggedRoutine(QStringLiteral("[DeleteData]出错"), [&] { session.remove(number); }))
//         return;  // shown already
#include <QString>

#include <functional>

namespace framegrab {

/// Runs the step; a failure is shown as tag + its text and passed on as a
/// reported framework::KtError.
void TaggedStep(const QString& tag, const std::function<void()>& step);
/// Runs the step as a routine that reports false: the failure shown as tag +
/// its text, and false returned.
bool TaggedRoutine(const QString& tag, const std::function<void()>& step);

}  // namespace framegrab
