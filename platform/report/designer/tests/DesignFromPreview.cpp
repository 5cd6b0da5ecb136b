/*
 * Test helpers that script a clerk designing a report from its preview. designFromNextPreview
 * queues two modal answers, used in order: the first meets the preview, clicks its 设计 button and
 * records page 1 afterwards; the second meets the next modal window, expected to be the designer,
 * checks its field list, adds designedText() to band 0 and saves. expectDesignedWithBackup then
 * reads the file back and compares it and its .bak copy with the bytes from before.
 */
#include "DesignFromPreview.h"

#include "DesignSession.h"
#include "FieldList.h"
#include "ReportDesigner.h"
#include "ReportPreview.h"
#include "TemplateReader.h"
#include "TemplateWriter.h"

#include "ScriptedDialogService.h"

#include <QFile>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace reporttest {

using namespace platform::report;

QString designedText()
{
    return QStringLiteral("设计后新增");
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void designFromNextPreview(platform::ScriptedDialogService& dialogs, const QStringList& fields, DesignRun& run)
{
    // Both answers return Rejected; without a visible, enabled 设计 button the preview is only
    // closed and designButton stays false.
    dialogs.answerModal([&run](QDialog& d) {
        auto* preview = qobject_cast<ReportPreview*>(&d);
        auto* button = d.findChild<QToolButton*>(QStringLiteral("act_Design_Button"));
        run.designButton = preview && button && button->isVisible() && button->isEnabled();
        if (!run.designButton)
            return int(QDialog::Rejected);
        QTest::mouseClick(button, Qt::LeftButton);
        // Read once the click has returned, that is after the designer's answer below has saved,
        // so these are the page's texts after the change.
        run.shownAfter = preview->document().texts(0);
        return int(QDialog::Rejected);
    });
    // fields is captured by value because the answer runs after this function has returned; run is
    // captured by reference, so the caller must keep it alive until both answers have run.
    dialogs.answerModal([&run, fields](QDialog& d) {
        auto* designer = qobject_cast<ReportDesigner*>(&d);
        if (!designer) {
            ADD_FAILURE() << "not the designer: " << d.objectName().toStdString();
            return int(QDialog::Rejected);
        }
        run.designerTitle = designer->windowTitle();
        auto* list = designer->findChild<FieldList*>(QStringLiteral("tv_Fields"));
        for (const QString& field : fields) {
            // Without a field list every expected field is recorded as missing, rather than
            // failing the test here.
            if (!list || !list->itemFor(field))
                run.missingFields << field;
        }
        DesignSession& session = designer->session();
        // Guards the adding to band 0 below; a template without bands closes the designer unsaved.
        if (session.reportTemplate().bands.empty()) {
            ADD_FAILURE() << "the template has no band";
            return int(QDialog::Rejected);
        }
        // A text object at the band's top left, in the template's default font, holding
        // designedText().
        session.addObjects(0,
                           {DesignSession::newObject(DesignSession::NewObject::Text, QPointF(0, 0),
                                                     session.reportTemplate().defaultFont, designedText())},
                           QStringLiteral("添加"));
        // Saving is what carries the change to the file; the Rejected that follows then closes a
        // designer with nothing left unsaved.
        EXPECT_TRUE(designer->save());
        return int(QDialog::Rejected);
    });
}

void expectDesignedWithBackup(const QString& path, const QByteArray& before)
{
    const ReportTemplate saved = TemplateReader::readFile(path);
    bool found = false;
    // Only band 0 is searched, where the designer answer put the text; textSource turns the parsed
    // text back into its typed form for comparison.
    for (const ReportObject& o : saved.bands.at(0).objects)
        found = found || TemplateWriter::textSource(o.text) == designedText();
    EXPECT_TRUE(found) << "the saved template lacks the added text: " << path.toStdString();
    // The .bak must hold exactly the old bytes, and the file itself must differ from them.
    EXPECT_EQ(fileBytes(path + QStringLiteral(".bak")), before) << "the old file is kept beside it";
    EXPECT_NE(fileBytes(path), before);
}

}  // namespace reporttest
