/*
 * Keeps the program's title in a function-local static, created on first use and empty until set.
 */
#include "ProgramTitle.h"

namespace platform {

namespace {

QString& storedTitle()
{
    static QString title;
    return title;
}

}  // namespace

void SetProgramTitle(const QString& title)
{
    storedTitle() = title;
}

QString ProgramTitle()
{
    return storedTitle();
}

}  // namespace platform
