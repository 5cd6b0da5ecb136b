// Paths of the capture window that once lost a photo, printed the wrong one
// or ended the program, driven by clicks and keys as a user meets them.
#include "CaptureWindowFixture.h"

#include "Report.h"

#include <QDialog>
#include <QDir>
#include <QMenu>

#include <functional>
#include <optional>
#include <string_view>

using namespace framegrab;
using namespace framegrab::test;
using platform::DialogButton;

namespace {

/// The pictures a printed document shows.
std::vector<QImage> PrintedPictures(const platform::report::Report& report)
{
    std::vector<QImage> pictures;
    for (const auto& page : report.document().pages)
        for (const auto& item : page.items)
            if (item.kind == platform::report::PageItem::Kind::Picture && !item.image.isNull())
                pictures.push_back(item.image.convertToFormat(QImage::Format_RGB32));
    return pictures;
}

}  // namespace

// A SysConfig.ini that cannot be read (here a folder of that name) stops the
// start-up's settings with one message; then every command of the window
// works, or says why when it needs the file.
TEST_F(CaptureWindowTest, AfterAnUnreadableIniEveryCommandWorksOrSaysWhy)
{
    ASSERT_TRUE(QDir().mkpath(desk + QStringLiteral("/SysConfig.ini")));
    dialogs.expectMessage();
    open(pattern);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith(QStringLiteral("初始化出错！")));
    ASSERT_EQ(w->mnu_Device->actions().size(), 1);
    w->mm_print->setChecked(false);
    const auto key = [this](Qt::Key k) {
        w->activateWindow();
        clinictest::processEvents();
        QTest::keyClick(w->txt_sID, k);
    };
    const auto rows = [this](const char* sql) { return db().scalar(QString::fromLatin1(sql)).toInt(); };

    // Each command queues the answers to what it shows; `says` is the start
    // of each message box it shows, in order.
    const auto ok = [this] { dialogs.expectMessage(); };
    struct Step {
        const char* command;
        QStringList says;
        std::function<void()> press;
    };
    const QString cannotWrite = QStringLiteral("无法读取配置文件");  // each write reads the file first
    const std::vector<Step> steps{
        {"设备", {QStringLiteral("选择设备出错！\r") + cannotWrite}, [&] {
             ok();
             w->findChild<QAction*>(QStringLiteral("mnu_Device_0"))->trigger();
             pattern.last->stop();  // frames change only when the test says so
         }},
        {"拍照", {}, [&] {
             takePhoto(3, 79);
             EXPECT_TRUE(w->shape->isVisible());
         }},
        {"保存", {QStringLiteral("保存完成")}, [&] {
             type("txt_sID", QStringLiteral("INI1"));
             ok();
             click("btn_Save");
             EXPECT_EQ(storedPicture(QStringLiteral("INI1")).size(), 123894);
             EXPECT_EQ(asShown(pictureFile()), photoShown());
         }},
        {"打印", {}, [&] { click("btn_Print"); }},  // no sheet ticked: prints nothing
        {"默认打印病历1", {cannotWrite}, [&] {
             ok();
             w->mnu_Sys_PrintVideo->trigger();
         }},
        {"自动打印格式2", {cannotWrite}, [&] {
             ok();
             w->mnu_Sys_Print2->trigger();
         }},
        {"保存后立刻打印", {}, [&] { w->mm_print->trigger(); }},
        {"打印预览", {}, [&] { w->mm_pre->trigger(); }},
        {"打印后自动新增", {}, [&] { w->mm_AutoAdd->trigger(); }},
        {"重拍", {}, [&] {
             click("btn_ReWork");
             EXPECT_TRUE(w->VideoWindow->isVisible());
         }},
        {"新单", {}, [&] {
             click("btn_New");
             EXPECT_TRUE(w->txt_sID->text().isEmpty());
         }},
        {"查找 F11", {}, [&] {
             dialogs.answerInput(QStringLiteral("INI1"));
             key(Qt::Key_F11);
             EXPECT_EQ(w->txt_sID->text(), QStringLiteral("INI1"));
         }},
        {"流水 F4", {}, [&] {
             dialogs.answerModal([](QDialog&) { return int(QDialog::Rejected); });
             key(Qt::Key_F4);
         }},
        {"删除", {QStringLiteral("确认删除吗？")}, [&] {
             dialogs.answerMessage(DialogButton::Yes);
             click("btn_del");
             EXPECT_EQ(rows("select count(*) from VidioBill"), 0);
         }},
        {"备份数据", {QStringLiteral("备份完成")}, [&] {
             ok();
             w->N7->trigger();
         }},
        {"清理数据", {QStringLiteral("是否要备份当前数据库？"), QStringLiteral("删除不能恢复")}, [&] {
             dialogs.answerMessage(DialogButton::No);
             dialogs.answerMessage(DialogButton::No);
             w->N6->trigger();
         }},
        {"帮助", {QStringLiteral("快捷键")}, [&] {
             ok();
             w->N3->trigger();
         }},
        {"关于澄川", {QStringLiteral("澄川软件")}, [&] {
             ok();
             w->N4->trigger();
         }},
        {"Esc", {}, [&] {
             key(Qt::Key_Escape);
             EXPECT_FALSE(w->isVisible());
             EXPECT_EQ(rows("select lAutoPrint from config where sID = 'sysconfig'"), 1);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        const qsizetype before = dialogs.messages().size();
        step.press();
        clinictest::processEvents();
        const QStringList shown = dialogs.messages().mid(before);
        ASSERT_EQ(shown.size(), step.says.size()) << shown.join(u'|').toStdString();
        for (qsizetype i = 0; i < shown.size(); ++i)
            EXPECT_TRUE(shown[i].startsWith(step.says[i])) << shown[i].toStdString();
        if (std::string_view(step.command) != "Esc") {
            EXPECT_TRUE(w->isVisible());
        }
    }
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

// 流水 over a database that fails: the list's query, or the first photo's
// read, shows one message and leaves the capture window as it was.
TEST_F(CaptureWindowTest, TheJournalOverAFailingDatabaseSaysSoOnce)
{
    openWithCamera();
    takePhoto(3, 79);
    type("txt_sID", QStringLiteral("J1"));
    saveQuietly();
    for (const char* breakage : {"alter table VidioBill rename column oPicture to oPhoto",
                                 "alter table VidioBill rename to VidioBill_old"}) {
        SCOPED_TRACE(breakage);
        db().exec(QString::fromLatin1(breakage));
        const qsizetype before = dialogs.messages().size();
        dialogs.expectMessage();
        w->activateWindow();
        QTest::keyClick(w->txt_sID, Qt::Key_F4);
        ASSERT_EQ(dialogs.messages().size(), before + 1);
        EXPECT_TRUE(dialogs.messages().last().startsWith(QStringLiteral("打开流水出错！")))
            << dialogs.messages().last().toStdString();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->txt_sID->text(), QStringLiteral("J1"));
    }
}

// A record stored without a photo prints as one: the sheet has no picture,
// and the picture file of the last photo is left for the sheets of others.
TEST_F(CaptureWindowTest, ARecordWithoutAPhotoPrintsWithoutAPicture)
{
    openWithCamera();
    w->mnu_Sys_Print2->trigger();
    takePhoto(3, 79);
    type("txt_sID", QStringLiteral("WITH"));
    saveQuietly();
    click("btn_New");
    type("txt_sID", QStringLiteral("WITHOUT"));
    saveQuietly();
    EXPECT_TRUE(storedPicture(QStringLiteral("WITHOUT")).isEmpty());
    EXPECT_TRUE(w->VideoWindow->isVisible());  // no photo to show

    dialogs.answerModal([](QDialog&) { return int(QDialog::Rejected); });
    click("btn_Print");
    EXPECT_EQ(dialogs.messages().size(), 2);  // the two 保存完成, no print error
    EXPECT_TRUE(w->rpt_main->document().texts(0).join(u' ').contains(QStringLiteral("WITHOUT")));
    EXPECT_TRUE(PrintedPictures(*w->rpt_main).empty());
    EXPECT_EQ(pictureFile(), storedPicture(QStringLiteral("WITH")));
}

// The photo on screen is the one stored with the number on screen: after a
// save under another number without a new photo, and after a corrected case
// number (printed at once, with its photo).
TEST_F(CaptureWindowTest, ThePhotoShownIsThePhotoStoredWithTheNumberShown)
{
    openWithCamera();
    takePhoto(3, 79);
    type("txt_sID", QStringLiteral("A"));
    saveQuietly();
    const QImage photoA = asShown(storedPicture(QStringLiteral("A")));
    ASSERT_EQ(photoShown(), photoA);

    type("txt_sID", QStringLiteral("B"));  // another number, no new photo
    saveQuietly();
    EXPECT_EQ(asShown(storedPicture(QStringLiteral("B"))), photoShown());

    // A stored record's number corrected, saved and printed at once.
    dialogs.answerInput(QStringLiteral("A"));
    w->mm_find->trigger();
    w->mm_print->setChecked(true);
    w->mnu_Sys_Print2->trigger();
    type("txt_sID", QStringLiteral("A-corrected"));
    dialogs.answerModal([](QDialog&) { return int(QDialog::Rejected); });
    click("btn_Save");
    EXPECT_EQ(storedPicture(QStringLiteral("A-corrected")), storedPicture(QStringLiteral("A")));
    EXPECT_EQ(photoShown(), photoA);
    EXPECT_EQ(asShown(pictureFile()), photoA);
    const auto printed = PrintedPictures(*w->rpt_main);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], photoA);
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

// A save the database refuses leaves the picture file, the photo shown and
// the still with its frame as they were: the user can save again.
TEST_F(CaptureWindowTest, AFailedSaveKeepsTheStillAndThePictureFile)
{
    openWithCamera();
    takePhoto(3, 79);
    type("txt_sID", QStringLiteral("A"));
    saveQuietly();
    const QByteArray fileBefore = pictureFile();

    db().exec(QStringLiteral("create trigger refuse before insert on VidioBill begin select raise(abort, 'disk full'); end"));
    click("btn_New");
    takePhoto(9, 120);
    type("txt_sID", QStringLiteral("N"));
    const QImage shownBefore = photoShown();
    dialogs.expectMessage();
    click("btn_Save");
    EXPECT_TRUE(dialogs.messages().last().startsWith(QStringLiteral("保存记录出错，记录没有保存。"))) << dialogs.messages().last().toStdString();
    EXPECT_TRUE(dialogs.messageDetails().last().startsWith(QStringLiteral("[SaveData]")));
    EXPECT_EQ(pictureFile(), fileBefore);
    EXPECT_EQ(photoShown(), shownBefore);
    EXPECT_TRUE(w->shape->isVisible());
    EXPECT_FALSE(w->img_save->isVisible());

    db().exec(QStringLiteral("drop trigger refuse"));
    saveQuietly();  // the same still, saved now
    EXPECT_EQ(asShown(storedPicture(QStringLiteral("N"))), photoShown());
    EXPECT_EQ(pictureFile(), storedPicture(QStringLiteral("N")));
}

// A stored picture that does not decode: the record loads, the picture area
// is blank, and the user is told why.
TEST_F(CaptureWindowTest, AStoredPictureThatDoesNotDecodeIsReported)
{
    db().exec(QStringLiteral("insert into VidioBill (sID, shospital, oPicture) values ('K', 'H', :p)"),
              {{QStringLiteral("p"), QByteArray("BM this is no bitmap")}});
    openWithCamera();
    dialogs.answerInput(QStringLiteral("K"));
    dialogs.expectMessage();
    w->mm_find->trigger();
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().last().startsWith(QStringLiteral("读取记录出错！"))) << dialogs.messages().last().toStdString();
    EXPECT_EQ(w->txt_shospital->text(), QStringLiteral("H"));
    EXPECT_TRUE(w->img_save->pixmap().isNull());
}

// Esc, or closing the window, with a photo taken and not saved asks whether
// to save it: Yes stores it (under a drawn number when none was typed) and
// closes, No drops it and closes, Cancel keeps the still and its frame. With
// nothing taken, live video or a stored photo shown it closes at once.
TEST_F(CaptureWindowTest, ClosingWithAPhotoNotSavedAsksFirst)
{
    enum class State { NothingTaken, LiveVideo, PhotoTaken, StoredShown };
    enum class How { Esc, CloseWindow };
    struct Case {
        State state;
        std::optional<DialogButton> answer;  ///< none: no question expected
        bool closes;
        int rowsAfter;
    };
    const Case cases[] = {
        {State::NothingTaken, std::nullopt, true, 0},
        {State::LiveVideo, std::nullopt, true, 0},
        {State::StoredShown, std::nullopt, true, 1},
        {State::PhotoTaken, DialogButton::Yes, true, 1},
        {State::PhotoTaken, DialogButton::No, true, 0},
        {State::PhotoTaken, DialogButton::Cancel, false, 0},
    };
    const QString question = QStringLiteral("照片还没有保存，要保存吗？\r是：保存后关闭；否：放弃照片后关闭；取消：不关闭。");
    NoDevices none;
    for (const How how : {How::Esc, How::CloseWindow}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " answer "
                                            << (c.answer ? int(*c.answer) : -1) << " by " << int(how));
            db().exec(QStringLiteral("delete from VidioBill"));
            if (c.state == State::NothingTaken)
                open(none);
            else
                openWithCamera();
            if (c.state == State::PhotoTaken || c.state == State::StoredShown) {
                takePhoto(3, 100);
                if (c.state == State::StoredShown) {
                    type("txt_sID", QStringLiteral("S"));
                    saveQuietly();
                }
            }
            w->txt_shospital->setFocus();
            w->activateWindow();
            clinictest::processEvents();
            dialogs.clearLog();
            if (c.answer)
                dialogs.answerMessage(*c.answer);
            if (how == How::Esc) {
                QWidget* focused = QApplication::focusWidget();
                ASSERT_NE(focused, nullptr);
                QTest::keyClick(focused, Qt::Key_Escape);
            } else {
                w->close();
            }
            clinictest::processEvents();
            EXPECT_EQ(dialogs.pendingAnswers(), 0);
            EXPECT_EQ(dialogs.messages(), c.answer ? QStringList{question} : QStringList{});
            EXPECT_EQ(w->isVisible(), !c.closes);
            EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from VidioBill")).toInt(), c.rowsAfter);
            if (c.state == State::PhotoTaken && c.answer == DialogButton::Yes) {
                EXPECT_FALSE(db().scalar(QStringLiteral("select oPicture from VidioBill")).toByteArray().isEmpty())
                    << "the photo taken is stored";
            }
            if (!c.closes) {
                EXPECT_TRUE(w->shape->isVisible()) << "the still and its frame stay";
                // Asked again while the photo is there; No now lets it go.
                dialogs.answerMessage(DialogButton::No);
                w->close();
                EXPECT_FALSE(w->isVisible());
            }
            w.reset();
        }
    }
}

// 保存 from every view: the photo stored is the one on screen, and the live
// video (nothing taken, or 重拍 after a save) stores none - never the photo
// of the patient saved before.
TEST_F(CaptureWindowTest, SaveStoresThePhotoOnScreenFromEveryView)
{
    enum class Stored { None, Crop, PhotoOfA0001 };
    struct Case {
        const char* view;
        std::function<void()> reach;  // from A0001 just saved with a photo
        Stored stored;
    };
    const Case cases[] = {
        {"nothing taken", [this] { click("btn_New"); }, Stored::None},
        {"live video after 重拍", [this] { click("btn_ReWork"); }, Stored::None},
        {"photo taken", [this] { takePhoto(9, 120); }, Stored::Crop},
        {"stored photo shown",
         [this] {
             dialogs.answerInput(QStringLiteral("A0001"));
             w->mm_find->trigger();
         },
         Stored::PhotoOfA0001},
    };
    openWithCamera();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        takePhoto(3 + n, 79);
        type("txt_sID", QStringLiteral("A0001"));
        saveQuietly();
        const QByteArray photoA = storedPicture(QStringLiteral("A0001"));
        ASSERT_FALSE(photoA.isEmpty());
        c.reach();
        const QImage crop = w->shape->isVisible() ? w->img_main->pixmap().toImage().copy(
                                                        w->shape->x() - 5, 0, TMyShape::kWidth, TMyShape::kHeight)
                                                  : QImage();
        const QString number = QStringLiteral("B%1").arg(++n);
        type("txt_sID", number);
        saveQuietly();
        const QByteArray stored = storedPicture(number);
        switch (c.stored) {
        case Stored::None:
            EXPECT_TRUE(stored.isEmpty());
            EXPECT_TRUE(w->VideoWindow->isVisible());
            EXPECT_EQ(pictureFile(), photoA);  // left alone: 拍照.bmp is the last photo saved
            break;
        case Stored::Crop:
            ASSERT_FALSE(stored.isEmpty());
            EXPECT_NE(stored, photoA);
            EXPECT_EQ(asShown(stored), crop.convertToFormat(QImage::Format_RGB32));
            EXPECT_EQ(asShown(stored), photoShown());
            break;
        case Stored::PhotoOfA0001:
            EXPECT_EQ(stored, photoA);
            EXPECT_EQ(asShown(stored), photoShown());
            break;
        }
        EXPECT_EQ(storedPicture(QStringLiteral("A0001")), photoA);  // the first patient keeps his photo
    }
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

// The capture window has a fixed size: no maximise button, and neither a
// resize nor a maximise changes it.
TEST_F(CaptureWindowTest, TheWindowHasAFixedSize)
{
    open(pattern);
    const QSize size = w->size();
    EXPECT_EQ(w->centralWidget()->size(), QSize(606, 287));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::CustomizeWindowHint));  // no default buttons...
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));  // ...and no maximise
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    w->resize(size + QSize(300, 200));
    clinictest::processEvents();
    EXPECT_EQ(w->size(), size);
    w->showMaximized();
    clinictest::processEvents();
    EXPECT_FALSE(w->isMaximized());
    EXPECT_EQ(w->size(), size);
    EXPECT_EQ(w->centralWidget()->size(), QSize(606, 287));
}

// A stored picture beyond the picture bounds (here a BMP declaring 5000 ×
// 5000 pixels: 100 MB) is called too large, with the limit, when it is
// found, and 打印 refuses it without writing it into 拍照.bmp.
TEST_F(CaptureWindowTest, AStoredPictureTooLargeIsCalledSoAndNotPrinted)
{
    QByteArray huge(54, '\0');
    huge[0] = 'B';
    huge[1] = 'M';
    const auto put = [&huge](int at, quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            huge[at + i] = char((value >> (8 * i)) & 0xFF);
    };
    put(2, 54 + 5000u * 5000u * 4u, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, 5000, 4);
    put(22, 5000, 4);
    put(26, 1, 2);
    put(28, 32, 2);
    db().exec(QStringLiteral("insert into VidioBill (sID, shospital, oPicture) values ('BIG', 'H', :p)"),
              {{QStringLiteral("p"), huge}});
    openWithCamera();
    w->mnu_Sys_Print2->trigger();
    takePhoto(3, 79);
    type("txt_sID", QStringLiteral("SMALL"));
    saveQuietly();
    const QByteArray fileBefore = pictureFile();

    dialogs.answerInput(QStringLiteral("BIG"));
    dialogs.expectMessage();
    w->mm_find->trigger();
    ASSERT_EQ(dialogs.pendingAnswers(), 0);
    const QString shown = dialogs.messages().last();
    EXPECT_TRUE(shown.contains(QStringLiteral("太大")) && shown.contains(QStringLiteral("8192"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("无法识别"))) << shown.toStdString();
    EXPECT_EQ(w->txt_sID->text(), QStringLiteral("BIG"));

    dialogs.expectMessage();
    click("btn_Print");
    ASSERT_EQ(dialogs.pendingAnswers(), 0);
    const QString refused = dialogs.messages().last();
    EXPECT_TRUE(refused.startsWith(QStringLiteral("[打印出错]")) && refused.contains(QStringLiteral("太大")))
        << refused.toStdString();
    EXPECT_EQ(pictureFile(), fileBefore);  // nothing written

    // Saved again with its case data, the record keeps the stored bytes.
    type("txt_shospital", QStringLiteral("H2"));
    saveQuietly();
    EXPECT_EQ(storedPicture(QStringLiteral("BIG")), huge);
}
