// File dialogs asked with a selected filter and a default suffix.
#include "ScriptedDialogService.h"

#include <gtest/gtest.h>

using namespace platform;

// fileFilterFromPairs turns each name|pattern pair into Qt's "name (pattern)" and joins them with
// ";;". selectedFileFilter counts from 1, so 2 picks the second of three filters, while 0 and 4
// fall outside and give an empty string.
TEST(FileDialog, ClassicFilterPairsBecomeQtFiltersAndOneIsSelected)
{
    const QString filter = fileFilterFromPairs(QStringLiteral("M$-SQL数据文件|*.MDF|M$-SQL日志文件|*.LDF|所有文件|*.*"));
    EXPECT_EQ(filter, QStringLiteral("M$-SQL数据文件 (*.MDF);;M$-SQL日志文件 (*.LDF);;所有文件 (*.*)"));
    EXPECT_EQ(selectedFileFilter(filter, 2), QStringLiteral("M$-SQL日志文件 (*.LDF)"));
    EXPECT_EQ(selectedFileFilter(filter, 0), QString());
    EXPECT_EQ(selectedFileFilter(filter, 4), QString());
}

TEST(FileDialog, DefaultSuffixOnlyForANameWithoutOne)
{
    // A dot counts only in the file name: "/d.v/name" still gets ".LDF", "/d/x.ldf" keeps its own
    // suffix whatever its case, and an empty path stays empty.
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/d/Hospital_Log", "/d/Hospital_Log.LDF"},
        {"/d/x.ldf", "/d/x.ldf"},
        {"/d.v/name", "/d.v/name.LDF"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withDefaultSuffix(QString::fromUtf8(c.path), QStringLiteral("LDF")), QString::fromUtf8(c.expected))
            << c.path;
}

TEST(FileDialog, ScriptedDialogRecordsTheFilterAndAddsTheSuffix)
{
    ScriptedDialogService dialogs;
    dialogs.answerFile(QStringLiteral("/d/new_log"));
    FileDialogRequest request;
    request.caption = QStringLiteral("日志文件");
    request.filter = fileFilterFromPairs(QStringLiteral("M$-SQL数据文件|*.MDF|M$-SQL日志文件|*.LDF"));
    request.filterIndex = 2;
    request.defaultSuffix = QStringLiteral("LDF");
    // The queued "/d/new_log" stands for the typed name, so it comes back as "/d/new_log.LDF", and
    // filterIndex 2 is logged as the selected filter.
    EXPECT_EQ(dialogs.saveFile(request), QStringLiteral("/d/new_log.LDF"));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, ScriptedDialogService::Kind::SaveFile);
    EXPECT_EQ(dialogs.shown()[0].selectedFilter, QStringLiteral("M$-SQL日志文件 (*.LDF)"));
    // Cancelled: nothing, not a bare suffix.
    dialogs.onUnexpected([](const QString&) {});
    // No path is left in the queue, so this dialog is unexpected; the silent handler keeps it from
    // failing the test, and the answer is empty.
    EXPECT_EQ(dialogs.openFile(request), QString());
}
