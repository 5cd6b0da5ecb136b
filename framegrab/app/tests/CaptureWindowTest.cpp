// The capture window over a fresh installation and the test pattern: taking,
// cropping, saving, printing, finding, deleting, backing up and clearing,
// driven through the named components and answered through the dialog script.
#include "CaptureWindowFixture.h"
#include "PhotoDeskStartup.h"

#include "CaseInsensitivePath.h"
#include "CompoundFileBuilder.h"
#include "DesignFromPreview.h"

#include "IniFile.h"
#include "Report.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>

using namespace framegrab;
using namespace framegrab::test;
using platform::DialogButton;

// Each pass takes a new still of frame 3 and crops it at one left edge: 6 and 151 are the extreme
// positions the frame accepts, and 79 is where the frame starts.
TEST_F(CaptureWindowTest, CropIsTheFramedAreaOfTheStillAtEachPosition)
{
    openWithCamera();
    for (const int left : {6, 79, 151}) {
        SCOPED_TRACE(left);
        click("btn_New");
        click("btn_Run");
        ASSERT_TRUE(w->shape->isVisible());
        dragFrameBy(left - w->shape->x());
        // The drag must land exactly, or the pixel checks below would compare against the wrong
        // source columns.
        ASSERT_EQ(w->shape->x(), left);
        type("txt_sID", QStringLiteral("C%1").arg(left));
        saveQuietly();
        const QByteArray bmp = storedPicture(QStringLiteral("C%1").arg(left));
        // 123894 is 54 header bytes plus 240 rows of 172 three-byte pixels; 172 × 3 = 516 is
        // already a multiple of four, so the rows carry no padding.
        EXPECT_EQ(bmp.size(), 123894);
        const QImage crop = QImage::fromData(bmp, "BMP");
        ASSERT_EQ(crop.size(), QSize(172, 240));
        // The crop's column 0 is source column left − 5. At left 79, crop point (80, 100) must
        // equal the pattern's pixel (154, 100) of frame 3; the two corners check both ends of the
        // crop.
        for (const QPoint p : {QPoint(0, 0), QPoint(171, 239), QPoint(80, 100)})
            EXPECT_EQ(crop.pixel(p), platform::video::TestPatternSource::pixel(left - 5 + p.x(), p.y(), 3));
        // After saving, the stored photo is shown in img_save and the cropping frame is hidden.
        EXPECT_TRUE(w->img_save->isVisible());
        EXPECT_FALSE(w->shape->isVisible());
    }
}

// The frame starts at x 79, so a drag of −73 brings it to 6. A move whose target is 5 or 152 is
// dropped whole rather than stopped at the limit.
TEST_F(CaptureWindowTest, FrameMovesOnlyStrictlyBetween5And152)
{
    openWithCamera();
    click("btn_Run");
    dragFrameBy(6 - 79);
    EXPECT_EQ(w->shape->x(), 6);
    dragFrameBy(-1);  // to 5: ignored, not clamped
    EXPECT_EQ(w->shape->x(), 6);
    dragFrameBy(151 - 6);
    EXPECT_EQ(w->shape->x(), 151);
    dragFrameBy(1);  // to 152
    EXPECT_EQ(w->shape->x(), 151);
    // Horizontal drags leave the frame's row where it was.
    EXPECT_EQ(w->shape->y(), 6);
}

// A save with no number stores the record under a braced GUID. A second save of the same number
// updates that row instead of adding one, and a save without a new photo keeps the stored picture.
TEST_F(CaptureWindowTest, SavingKeepsOneRowAGuidForNoNumberAndTheStoredPhoto)
{
    openWithCamera();
    click("btn_Run");
    saveQuietly();
    // The GUID is read back from the number field, which the save fills in.
    const QString guid = w->txt_sID->text();
    EXPECT_TRUE(guid.startsWith(u'{') && guid.endsWith(u'}')) << guid.toStdString();
    EXPECT_EQ(storedPicture(guid).size(), 123894);

    click("btn_New");
    click("btn_Run");
    // The number holds a single and a double quote, so the save must store quoted text intact.
    type("txt_sID", QStringLiteral("O'Brien \"7\""));
    type("txt_shospital", QStringLiteral("H1"));
    saveQuietly();
    const QByteArray first = storedPicture(QStringLiteral("O'Brien \"7\""));
    type("txt_shospital", QStringLiteral("H2"));
    saveQuietly();
    // Two rows: the GUID record and the quoted number, which was saved twice but kept one row.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from VidioBill")).toInt(), 2);
    // The quote is doubled here because this is a SQL literal, not a bound parameter.
    EXPECT_EQ(db().scalar(QStringLiteral("select shospital from VidioBill where sID = 'O''Brien \"7\"'")).toString(),
              QStringLiteral("H2"));

    // Loaded again and saved without a new photo: the stored one stays.
    pattern.last->setFrameNumber(40);
    // The input box opens during the trigger, so its answer is scripted first.
    dialogs.answerInput(QStringLiteral("O'Brien \"7\""));
    w->mm_find->trigger();
    EXPECT_TRUE(w->img_save->isVisible());
    saveQuietly();
    // The camera now shows frame 40. A retaken photo would therefore differ from the first one;
    // equal bytes prove the stored picture was kept.
    EXPECT_EQ(storedPicture(QStringLiteral("O'Brien \"7\"")), first);
}

// P2 is saved with a crop moved 40 pixels, so its photo differs from P1's. The printed sheet must
// carry the found record's own stored photo.
TEST_F(CaptureWindowTest, PrintShowsTheRecordOnScreenWithItsOwnPhoto)
{
    openWithCamera();
    w->mnu_Sys_Print2->trigger();  // ticks 拍照格式2
    click("btn_Run");
    type("txt_sID", QStringLiteral("P1"));
    saveQuietly();
    const QImage stored = QImage::fromData(storedPicture(QStringLiteral("P1")));

    click("btn_New");
    click("btn_Run");
    // The shift makes P2's picture distinguishable from P1's.
    dragFrameBy(40);
    type("txt_sID", QStringLiteral("P2"));
    saveQuietly();

    dialogs.answerInput(QStringLiteral("P1"));
    w->mm_find->trigger();
    // The print preview is modal; the script checks it is the report preview and dismisses it
    // without printing.
    dialogs.answerModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("ReportPreview"));
        return int(QDialog::Rejected);
    });
    click("btn_Print");
    const auto& doc = w->rpt_main->document();
    // The checks read the rendered report document kept on rpt_main, after the preview has closed.
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.texts(0).join(u' ').contains(QStringLiteral("P1")));
    bool pictureSeen = false;
    for (const auto& item : doc.pages[0].items)
        if (item.kind == platform::report::PageItem::Kind::Picture) {
            pictureSeen = true;
            EXPECT_EQ(item.image.convertToFormat(QImage::Format_RGB32), stored.convertToFormat(QImage::Format_RGB32));
        }
    EXPECT_TRUE(pictureSeen);

    // A number with no stored record: printing reports that number instead of producing a sheet.
    type("txt_sID", QStringLiteral("NONE"));
    dialogs.expectMessage();
    click("btn_Print");
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("NONE")));
}

// The preview's design button edits the second sheet's template. The template file is saved with a
// backup of its earlier bytes.
TEST_F(CaptureWindowTest, ThePreviewsDesignButtonChangesAndSavesTheSheetTemplate)
{
    openWithCamera();
    w->mnu_Sys_Print2->trigger();  // ticks 拍照格式2, shown in the preview
    click("btn_Run");
    type("txt_sID", QStringLiteral("P1"));
    saveQuietly();
    // The template is found regardless of the case of the path on disk.
    const QString path = platform::report::CaseInsensitivePath::resolve(desk + QStringLiteral("/Reports/拍照格式2.rmf"));
    const QByteArray before = reporttest::fileBytes(path);
    // A template must exist before designing, so the backup comparison at the end has something to
    // compare.
    ASSERT_FALSE(before.isEmpty()) << path.toStdString();

    reporttest::DesignRun run;
    // The helper scripts the next preview to use its design button and checks for the two listed
    // fields, recording what happened in run.
    reporttest::designFromNextPreview(dialogs, {QStringLiteral("[ImgFileName]"), QStringLiteral("[rdt_main.shospital]")},
                                      run);
    click("btn_Print");
    EXPECT_TRUE(run.designButton);
    EXPECT_TRUE(run.missingFields.isEmpty()) << run.missingFields.join(u'|').toStdString();
    EXPECT_TRUE(run.shownAfter.contains(reporttest::designedText())) << run.shownAfter.join(u'|').toStdString();
    // Every scripted answer was consumed, so no dialog was left waiting.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    reporttest::expectDesignedWithBackup(path, before);
}

// A picture column that holds a compound file, and a sheet picture marked ole, must print the
// image held in that file's presentation stream.
TEST_F(CaptureWindowTest, ASheetPictureMarkedOleShowsTheStoredObject)
{
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(QColor(20, 140, 60));
    // The row is written directly, before the window opens, as another program would store an
    // embedded object.
    db().exec(QStringLiteral("insert into VidioBill (sID, oPicture) values ('OLE1', :blob)"),
              {{QStringLiteral("blob"), test::compoundFile(QStringLiteral("\u0002OlePres000"), test::dibPresentation(picture))}});
    QFile sheet(desk + QStringLiteral("/Reports/拍照格式2.rmf"));
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The sheet is replaced by a single 30 × 20 picture bound to oPicture. Its size matches the
    // stored image, so the comparison can be pixel for pixel.
    sheet.write(R"(<clinic-report version="1"><band type="master-data" dataset="rdt_main" height="40">
      <picture name="img_Main" x="0" y="0" width="30" height="20" field="rdt_main.oPicture" ole="true"/>
      </band></clinic-report>)");
    sheet.close();

    // No camera is chosen here; printing a stored record needs none.
    open(pattern);
    w->mnu_Sys_Print2->trigger();
    type("txt_sID", QStringLiteral("OLE1"));
    dialogs.answerModal([](QDialog&) { return int(QDialog::Rejected); });
    click("btn_Print");
    const auto* item = w->rpt_main->document().findNamed(QStringLiteral("img_Main"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->image.convertToFormat(QImage::Format_RGB32), picture);
}

TEST_F(CaptureWindowTest, TheProgramStartsShownWithChineseStandardDialogs)
{
    // The program's own start-up builds and shows the window. It also sets the application name
    // and installs translations.
    w = StartPhotoDesk(TFrm_main::Environment{desk, &pattern, &launcher, [this] { return now; }});
    clinictest::processEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(QApplication::applicationName(), QStringLiteral("澄川软件"));
    // The buttons of every message box (OK of "保存完成" and the like).
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("确定"));
}

// With no video device: the device menu, the 拍照 button and the saved settings.
TEST_F(CaptureWindowTest, NoDeviceAndSettings)
{
    NoDevices none;
    open(none);
    // The 设备 menu says there is none, and 拍照 says why it takes nothing.
    ASSERT_EQ(w->mnu_Device->actions().size(), 1);
    EXPECT_EQ(w->mnu_Device->actions().first()->text(), QStringLiteral("没有找到视频设备"));
    EXPECT_FALSE(w->mnu_Device->actions().first()->isEnabled());
    dialogs.expectMessage();
    click("btn_Run");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith(QStringLiteral("没有找到视频设备"))) << dialogs.messages().first().toStdString();
    // No still is taken, so the live video window stays in view.
    EXPECT_TRUE(w->VideoWindow->isVisible());
    w->close();
    clinictest::processEvents();
    // Closing writes no config row when no setting was changed.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from config")).toInt(), 0);  // no click, no row

    // A stored device index beyond the devices selects none; ini keys
    // sit in GBK beside other programs' sections.
    QFile ini(w->files().iniFile());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The file holds another program's section and a section header in the local 8-bit encoding.
    // Settings written later must keep both.
    ini.write("[Linkset]\r\nsServer=db1\r\n[" + QStringLiteral("拍照设置").toLocal8Bit() + "]\r\n");
    ini.close();
    // Index 5 is beyond the one pattern device.
    platform::IniFile(w->files().iniFile()).writeText(QStringLiteral("拍照设置"), QStringLiteral("拍照设备"), QStringLiteral("5"));
    // The window is destroyed, so the new one reads the settings afresh.
    w.reset();
    open(pattern);
    // The out-of-range index leaves the only device unticked.
    EXPECT_FALSE(w->mnu_Device->actions().first()->isChecked());
    // A camera present but none chosen: 拍照 says where to choose one.
    dialogs.clearLog();
    dialogs.expectMessage();
    click("btn_Run");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("“设备”菜单"))) << dialogs.messages().first().toStdString();
    // Two settings are changed before closing: the first is kept in the ini, the second in the
    // database's config row.
    w->mnu_Sys_PrintVideo->trigger();
    w->mm_pre->trigger();
    w->close();
    clinictest::processEvents();
    // The window object still exists after close, so its file paths can still be read.
    platform::IniFile file(w->files().iniFile());
    EXPECT_EQ(file.readText(QStringLiteral("拍照设置"), QStringLiteral("自动打印拍照单")), QStringLiteral("1"));
    EXPECT_EQ(file.readText(QStringLiteral("Linkset"), QStringLiteral("sServer")), QStringLiteral("db1"));
    EXPECT_EQ(db().scalar(QStringLiteral("select lPreview from config where sID = 'sysconfig'")).toInt(), 0);
}

// With the installed settings, saving shows only the completion message. No print or preview
// dialog opens, because neither sheet is ticked.
TEST_F(CaptureWindowTest, SavingWithTheDefaultSettingsSaysSo)
{
    // As installed: 保存后立刻打印 ticked, neither sheet ticked to print.
    openWithCamera();
    ASSERT_TRUE(w->mm_print->isChecked());
    ASSERT_FALSE(w->mnu_Sys_PrintVideo->isChecked() || w->mnu_Sys_Print2->isChecked());
    click("btn_Run");
    type("txt_sID", QStringLiteral("S1"));
    dialogs.expectMessage();
    click("btn_Save");
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("保存完成")});
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from VidioBill where sID = 'S1'")).toInt(), 1);
}

// The journal, finding by number, and deleting with its Yes/No question.
TEST_F(CaptureWindowTest, FindJournalAndDelete)
{
    openWithCamera();
    // When the journal is empty, its 选择 button leaves the number field empty.
    dialogs.answerModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("Frm_bill"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("btn_ok")), Qt::LeftButton);
        return d.result();
    });
    w->mm_bill->trigger();  // empty journal: 选择 is a Cancel
    EXPECT_TRUE(w->txt_sID->text().isEmpty());

    type("txt_shospital", QStringLiteral("x"));
    // An unknown number clears the form, including the hospital field typed just before, and
    // returns to live video.
    dialogs.answerInput(QStringLiteral("UNKNOWN"));
    w->mm_find->trigger();
    EXPECT_TRUE(w->txt_shospital->text().isEmpty());
    EXPECT_TRUE(w->VideoWindow->isVisible());

    // No answer is scripted here, so this click must show no dialog.
    click("btn_del");  // empty number: asks nothing
    click("btn_Run");
    type("txt_sID", QStringLiteral("D1"));
    saveQuietly();
    dialogs.answerModal([](QDialog& d) {
        // All three columns in view without scrolling.
        EXPECT_EQ(d.findChild<QTableView*>(QStringLiteral("grd_main"))->horizontalScrollBar()->maximum(), 0);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("btn_ok")), Qt::LeftButton);
        return d.result();
    });
    click("btn_New");
    w->mm_bill->trigger();
    EXPECT_EQ(w->txt_sID->text(), QStringLiteral("D1"));
    // No keeps the record and leaves it loaded with its photo; Yes deletes it and clears the
    // number.
    dialogs.answerMessage(DialogButton::No);
    click("btn_del");
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from VidioBill")).toInt(), 1);
    EXPECT_EQ(w->txt_sID->text(), QStringLiteral("D1"));
    EXPECT_TRUE(w->img_save->isVisible());
    dialogs.answerMessage(DialogButton::Yes);
    click("btn_del");
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from VidioBill")).toInt(), 0);
    EXPECT_TRUE(w->txt_sID->text().isEmpty());
}

// A long case number must not push the journal's three columns out of view. Each column must also
// be wide enough for its caption and its value.
TEST_F(CaptureWindowTest, JournalColumnsStayInViewWithALongCaseNumber)
{
    openWithCamera();
    click("btn_Run");
    const QString longNumber = QStringLiteral("{6BEF87C8-4E2E-4AB8-9F3B-1C9D3D2B7A10}-2026-12-14-0001");
    type("txt_sID", longNumber);
    type("txt_shospital", QStringLiteral("ZY2026121401"));
    w->txt_sHandler->setText(QStringLiteral("欧阳医师"));  // typed through an input method
    saveQuietly();
    dialogs.answerModal([&](QDialog& d) {
        auto* grid = d.findChild<QTableView*>(QStringLiteral("grd_main"));
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
        const QFontMetrics metrics = grid->fontMetrics();
        const int right = grid->viewport()->width();
        for (int column = 0; column < 3; ++column) {
            // Each column's right edge lies within the visible viewport.
            EXPECT_LE(grid->columnViewportPosition(column) + grid->columnWidth(column), right) << column;
            const QString caption = grid->model()->headerData(column, Qt::Horizontal).toString();
            EXPECT_GE(grid->columnWidth(column), metrics.horizontalAdvance(caption)) << caption.toStdString();
        }
        // The values beside the case number show whole.
        EXPECT_GE(grid->columnWidth(1), metrics.horizontalAdvance(QStringLiteral("ZY2026121401")));
        EXPECT_GE(grid->columnWidth(2), metrics.horizontalAdvance(QStringLiteral("欧阳医师")));
        return int(QDialog::Rejected);
    });
    w->mm_bill->trigger();
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

// A backup copies the database to a file named from the injected clock (yyyyMMddhhmmss) and opens
// its folder.
TEST_F(CaptureWindowTest, BackupAndCleanUp)
{
    openWithCamera();
    click("btn_Run");
    type("txt_sID", QStringLiteral("B1"));
    saveQuietly();

    dialogs.expectMessage();  // 备份完成
    w->N7->trigger();
    const QString copy = desk + QStringLiteral("/SysData/Backup/20261214100000.mdb");
    ASSERT_TRUE(QFileInfo::exists(copy));
    EXPECT_EQ(launcher.opened, QStringList{desk + QStringLiteral("/SysData/Backup/")});
    {
        platform::Connection conn;
        conn.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(copy));
        conn.open();
        EXPECT_EQ(conn.scalar(QStringLiteral("select count(*) from VidioBill")).toInt(), 1);
    }
    const qint64 size = QFileInfo(copy).size();
    dialogs.expectMessage();
    // The clock has not moved, so the target name exists. The backup fails with the file-exists
    // message and leaves the earlier copy untouched.
    w->N7->trigger();  // the same second
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("备份数据出错！\r拷贝文件出错\r文件“%1”已经存在")
                                             .arg(QDir::toNativeSeparators(copy)));
    EXPECT_EQ(QFileInfo(copy).size(), size);

    // A folder that cannot be opened: the user is told where the copy lies.
    now = now.addSecs(1);
    launcher.opens = false;
    dialogs.expectMessage();  // 备份完成
    dialogs.expectMessage();
    w->N7->trigger();
    EXPECT_TRUE(dialogs.messages().last().contains(desk + QStringLiteral("/SysData/Backup/")))
        << dialogs.messages().last().toStdString();

    // Clearing asks twice: first whether to back up, then to confirm. A No on the confirmation
    // deletes nothing.
    dialogs.answerMessage(DialogButton::No);  // no backup
    dialogs.answerMessage(DialogButton::No);  // not confirmed
    w->N6->trigger();
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("删除不能恢复，请确认！")));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from VidioBill")).toInt(), 1);
    // No backup, then Yes on the confirmation, empties the table.
    dialogs.answerMessage(DialogButton::No);
    dialogs.answerMessage(DialogButton::Yes);
    w->N6->trigger();
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from VidioBill")).toInt(), 0);
}

TEST_F(CaptureWindowTest, JournalDeletesWithCtrlDelAfterItsQuestion)
{
    openWithCamera();
    for (const char* id : {"J1", "J2"}) {
        click("btn_New");
        click("btn_Run");
        dragFrameBy(30);  // each record its own crop
        type("txt_sID", QString::fromLatin1(id));
        saveQuietly();
    }
    const auto photoOf = [this](const char* id) {
        return QImage::fromData(storedPicture(QString::fromLatin1(id))).convertToFormat(QImage::Format_RGB32);
    };
    // Inside the journal, the answers for its delete questions are scripted just before each
    // Ctrl+Del, since each question opens modally on that key.
    dialogs.answerModal([&](QDialog& d) {
        auto* grid = d.findChild<QWidget*>(QStringLiteral("grd_main"));
        auto* picture = d.findChild<QLabel*>(QStringLiteral("img_main"));
        // The photo follows the current row.
        EXPECT_EQ(picture->pixmap().toImage().convertToFormat(QImage::Format_RGB32), photoOf("J1"));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Down);
        EXPECT_EQ(picture->pixmap().toImage().convertToFormat(QImage::Format_RGB32), photoOf("J2"));
        EXPECT_NE(photoOf("J1"), photoOf("J2"));
        dialogs.answerMessage(DialogButton::No);
        // The first Ctrl+Del is refused and the second removes the current row, J2. That leaves
        // one row.
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        dialogs.answerMessage(DialogButton::Yes);
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("btn_cancel")), Qt::LeftButton);
        return d.result();
    });
    w->mm_bill->trigger();
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from VidioBill")).toInt(), 1);
    // Enter on the question deletes nothing: No is its default.
    EXPECT_EQ(dialogs.shown().back().text, QStringLiteral("删除记录吗？"));
    EXPECT_EQ(dialogs.shown().back().defaultButton, DialogButton::No);
}

// Enter on a row of the journal chooses it, as 选择 and a double click do
// (the grid is writable for Ctrl+Del only; Enter does not go cell to cell).
TEST_F(CaptureWindowTest, EnterInTheJournalChoosesTheCurrentRow)
{
    // The records are stored before the window opens, so the journal lists J1 then J2.
    storeRecord(QStringLiteral("J1"), QColor(200, 0, 0));
    const QByteArray photoJ2 = storeRecord(QStringLiteral("J2"), QColor(0, 0, 200));
    openWithCamera();
    // Both the main Return key and the keypad Enter key must choose the row.
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(int(enter));
        click("btn_New");
        dialogs.answerModal([enter](QDialog& d) {
            // The helper waits until the dialog is active and the grid has focus, so the keys
            // reach the grid as a user's would.
            auto* grid = focusIn<QTableView>(d, "grd_main");
            QTest::keyClick(grid, Qt::Key_Down);
            const QModelIndex before = grid->currentIndex();
            EXPECT_EQ(before.row(), 1);
            QTest::keyClick(QApplication::focusWidget(), enter);
            EXPECT_EQ(grid->currentIndex(), before);  // no move to the next cell
            return d.result();
        });
        // F4 goes to the widget with focus in the main window and opens the journal.
        press(Qt::Key_F4);
        EXPECT_EQ(dialogs.pendingAnswers(), 0);
        EXPECT_EQ(w->txt_sID->text(), QStringLiteral("J2"));
        // Both images are brought to RGB32 so the comparison ignores the storage format.
        EXPECT_EQ(photoShown(), asShown(photoJ2));
    }
}

// A missing database is copied back from backup/SysData.mdb. When the backup is gone too, one
// message is shown and saving and the journal are disabled.
TEST_F(CaptureWindowTest, MissingDatabaseIsRestoredOrReportedOnce)
{
    QFile::remove(desk + QStringLiteral("/SysData.MDB"));
    open(pattern);  // restored from backup/SysData.mdb
    EXPECT_TRUE(QFileInfo::exists(desk + QStringLiteral("/SysData.MDB")));
    EXPECT_TRUE(w->btn_Save->isEnabled());
    w.reset();

    QFile::remove(desk + QStringLiteral("/SysData.MDB"));
    QFile::remove(desk + QStringLiteral("/backup/SysData.mdb"));
    dialogs.expectMessage();
    open(pattern);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("恢复数据库出错！\r数据文件丢失"));
    w->hide();
    // Showing the window again activates it once more; no second message is expected.
    w->show();
    clinictest::processEvents();  // a second activation asks nothing more
    EXPECT_FALSE(w->btn_Save->isEnabled());
    EXPECT_FALSE(w->mm_bill->isEnabled());
}

// A read failure from the camera shows its message exactly once. The preview keeps its last image
// and the window stays open.
TEST_F(CaptureWindowTest, AnUnpluggedCameraIsReportedOnceAndThePreviewStops)
{
    openWithCamera();
    auto* video = w->findChild<QLabel*>(QStringLiteral("VideoWindow"));
    const QImage before = video->pixmap().toImage();
    dialogs.expectMessage();
    pattern.last->fail(QStringLiteral("视频设备 测试 读取出错，已停止预览"));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("视频设备 测试 读取出错，已停止预览"));
    // A changed frame number must not reach the video window after the failure.
    pattern.last->setFrameNumber(9);
    EXPECT_EQ(video->pixmap().toImage(), before);
    EXPECT_TRUE(w->isVisible());
}
