// Paths of the capture window that once lost a photo, printed the wrong one
// or ended the program, driven by clicks and keys as a user meets them.
#include "CaptureWindowFixture.h"

#include "Report.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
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

// A photo stays with its patient. A photo just saved, or a stored record
// found with F11 or chosen in 流水 with Enter, is on screen; the nurse types
// the next patient's numbers and presses 拍照 (told to press 重拍 first:
// a still comes only from the live picture), then 保存. The photo on screen
// goes to the other number only on Yes; No (Enter's answer) stores the
// record without it (a stored one keeps its own photo), Cancel (Esc's)
// stores nothing.
TEST_F(CaptureWindowTest, AStoredPhotoGoesToAnotherNumberOnlyOnYes)
{
    enum class Shown { JustSaved, FoundWithF11, ChosenInJournal };
    struct Case {
        Shown shown;
        QString number;
        DialogButton answer;
    };
    std::vector<Case> cases;
    for (const Shown shown : {Shown::JustSaved, Shown::FoundWithF11, Shown::ChosenInJournal})
        for (const DialogButton answer : {DialogButton::Yes, DialogButton::No, DialogButton::Cancel})
            cases.push_back({shown, QStringLiteral("N1"), answer});
    for (const DialogButton answer : {DialogButton::Yes, DialogButton::No, DialogButton::Cancel})
        cases.push_back({Shown::FoundWithF11, QStringLiteral("B"), answer});  // another stored record's number

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shown " << int(c.shown) << " number " << c.number.toStdString()
                                        << " answer " << int(c.answer));
        db().exec(QStringLiteral("delete from VidioBill"));
        QByteArray ownerPhoto = storeRecord(QStringLiteral("A"), QColor(200, 0, 0));
        storeRecord(QStringLiteral("B"), QColor(0, 0, 200));
        openWithCamera();
        w->mm_print->setChecked(false);
        QString owner = QStringLiteral("A");
        switch (c.shown) {
        case Shown::JustSaved:
            takePhoto(3, 79);
            type("txt_sID", QStringLiteral("S"));
            saveQuietly();
            owner = QStringLiteral("S");
            ownerPhoto = storedPicture(owner);
            break;
        case Shown::FoundWithF11:
            dialogs.answerInput(QStringLiteral("A"));
            press(Qt::Key_F11);
            break;
        case Shown::ChosenInJournal:
            dialogs.answerModal([](QDialog& d) {
                focusIn<QWidget>(d, "grd_main");
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // on the first row, A
                return d.result();
            });
            press(Qt::Key_F4);
            break;
        }
        ASSERT_EQ(w->txt_sID->text(), owner);
        ASSERT_TRUE(w->img_save->isVisible());
        const std::map<QString, QByteArray> before = picturesStored();

        type("txt_sID", c.number);
        type("txt_shospital", QStringLiteral("H-next"));
        dialogs.clearLog();
        dialogs.expectMessage();
        click("btn_Run");
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("请先按“重拍”"))) << dialogs.messages()[0].toStdString();
        EXPECT_TRUE(w->img_save->isVisible());  // nothing was taken
        EXPECT_FALSE(w->shape->isVisible());

        dialogs.answerMessage(c.answer);
        if (c.answer != DialogButton::Cancel)
            dialogs.expectMessage();  // 保存完成
        click("btn_Save");
        EXPECT_EQ(dialogs.pendingAnswers(), 0);
        ASSERT_GE(dialogs.shown().size(), 2u);
        const auto& question = dialogs.shown()[1];
        EXPECT_TRUE(question.text.startsWith(QStringLiteral("屏幕上的照片是病例编号“%1”的").arg(owner)))
            << question.text.toStdString();
        EXPECT_EQ(question.defaultButton, DialogButton::No);  // Enter stores no photo for the new number

        std::map<QString, QByteArray> expected = before;
        if (c.answer == DialogButton::Yes)
            expected[c.number] = ownerPhoto;
        else if (c.answer == DialogButton::No)
            expected[c.number] = before.count(c.number) ? before.at(c.number) : QByteArray();
        EXPECT_EQ(picturesStored(), expected);
        if (c.answer != DialogButton::Cancel) {
            // The window shows the record as stored: its own photo, or the live picture.
            EXPECT_EQ(w->img_save->isVisible(), !expected[c.number].isEmpty());
            EXPECT_EQ(w->VideoWindow->isVisible(), expected[c.number].isEmpty());
        }
        w.reset();
    }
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

// Esc, closing the window or 新单 with a photo taken or typed text not
// saved asks whether to save it: Yes stores it (under a drawn number when
// none was typed) and leaves, No drops it and leaves, Cancel stays with the
// still and the text. With nothing new (no camera, the live video, a stored
// record as stored) it leaves at once.
TEST_F(CaptureWindowTest, LeavingASheetWithWorkNotSavedAsksFirst)
{
    enum class State { NothingTaken, LiveVideo, StoredShown, PhotoTaken, TextTyped, StoredEdited, PhotoAndText };
    enum class How { Esc, CloseWindow, NewSheet };
    struct Case {
        State state;
        std::optional<DialogButton> answer;  ///< none: no question expected
        QString question;                    ///< its first line
        QStringList storedAfter;             ///< sID|shospital|photo, a drawn number as {GUID}
    };
    const QStringList stored{QStringLiteral("S|H1|P")};
    const QString photo = QStringLiteral("照片还没有保存，要保存吗？");
    const QString text = QStringLiteral("录入的内容还没有保存，要保存吗？");
    const QString both = QStringLiteral("照片和录入的内容还没有保存，要保存吗？");
    const Case cases[] = {
        {State::NothingTaken, std::nullopt, {}, {}},
        {State::LiveVideo, std::nullopt, {}, {}},
        {State::StoredShown, std::nullopt, {}, stored},
        {State::PhotoTaken, DialogButton::Yes, photo, {QStringLiteral("{GUID}||P")}},
        {State::PhotoTaken, DialogButton::No, photo, {}},
        {State::PhotoTaken, DialogButton::Cancel, photo, {}},
        {State::TextTyped, DialogButton::Yes, text, {QStringLiteral("T|HT|-")}},
        {State::TextTyped, DialogButton::No, text, {}},
        {State::TextTyped, DialogButton::Cancel, text, {}},
        {State::StoredEdited, DialogButton::Yes, text, {QStringLiteral("S|H2|P")}},
        {State::StoredEdited, DialogButton::No, text, stored},
        {State::StoredEdited, DialogButton::Cancel, text, stored},
        {State::PhotoAndText, DialogButton::Yes, both, {QStringLiteral("T|HT|P")}},
        {State::PhotoAndText, DialogButton::No, both, {}},
        {State::PhotoAndText, DialogButton::Cancel, both, {}},
    };
    const auto storedRows = [this] {
        QStringList rows;
        QSqlQuery q = db().exec(QStringLiteral("select sID, shospital, oPicture from VidioBill order by sID"));
        while (q.next())
            rows << QStringLiteral("%1|%2|%3")
                        .arg(q.value(0).toString().startsWith(u'{') ? QStringLiteral("{GUID}") : q.value(0).toString(),
                             q.value(1).toString(), q.value(2).toByteArray().isEmpty() ? QStringLiteral("-") : QStringLiteral("P"));
        return rows;
    };
    NoDevices none;
    for (const How how : {How::Esc, How::CloseWindow, How::NewSheet}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " answer "
                                            << (c.answer ? int(*c.answer) : -1) << " by " << int(how));
            db().exec(QStringLiteral("delete from VidioBill"));
            if (c.state == State::NothingTaken)
                open(none);
            else
                openWithCamera();
            w->mm_print->setChecked(false);
            if (c.state == State::StoredShown || c.state == State::StoredEdited) {
                takePhoto(3, 100);
                type("txt_sID", QStringLiteral("S"));
                type("txt_shospital", QStringLiteral("H1"));
                saveQuietly();
            }
            if (c.state == State::PhotoTaken || c.state == State::PhotoAndText)
                takePhoto(3, 100);
            if (c.state == State::TextTyped || c.state == State::PhotoAndText) {
                type("txt_sID", QStringLiteral("T"));
                type("txt_shospital", QStringLiteral("HT"));
            }
            if (c.state == State::StoredEdited)
                type("txt_shospital", QStringLiteral("H2"));
            const QString typed = w->txt_sID->text();
            w->txt_shospital->setFocus();
            dialogs.clearLog();
            if (c.answer)
                dialogs.answerMessage(*c.answer);
            switch (how) {
            case How::Esc: press(Qt::Key_Escape); break;
            case How::CloseWindow: w->close(); break;
            case How::NewSheet: click("btn_New"); break;
            }
            clinictest::processEvents();
            EXPECT_EQ(dialogs.pendingAnswers(), 0);
            ASSERT_EQ(dialogs.messages().size(), c.answer ? 1 : 0);
            if (c.answer) {
                const QString asked = dialogs.messages().first();
                EXPECT_TRUE(asked.startsWith(c.question + u'\r')) << asked.toStdString();
                EXPECT_TRUE(asked.contains(how == How::NewSheet ? QStringLiteral("取消：不开新单")
                                                               : QStringLiteral("取消：不关闭")))
                    << asked.toStdString();
            }
            EXPECT_EQ(storedRows(), c.storedAfter);
            const bool leaves = c.answer != DialogButton::Cancel;
            if (how == How::NewSheet) {
                EXPECT_TRUE(w->isVisible());
                EXPECT_EQ(w->txt_sID->text(), leaves ? QString() : typed);
                EXPECT_EQ(w->VideoWindow->isVisible(), leaves || c.state == State::TextTyped);
            } else {
                EXPECT_EQ(w->isVisible(), !leaves);
            }
            if (!leaves) {
                EXPECT_EQ(w->txt_sID->text(), typed);
                EXPECT_EQ(w->shape->isVisible(), c.state == State::PhotoTaken || c.state == State::PhotoAndText)
                    << "the still and its frame stay";
            }
            w.reset();
        }
    }
}

// 保存 from every view: the photo stored is the one on screen. A photo taken
// is stored; from the live video (nothing taken, or 重拍) a new record has
// none - never the photo of the patient saved before - and a stored record
// keeps its own: only 删除 takes a photo away.
TEST_F(CaptureWindowTest, SaveStoresThePhotoOnScreenFromEveryView)
{
    enum class Stored { None, Crop, PhotoOfA0001 };
    struct Case {
        const char* view;
        std::function<void()> reach;  // from A0001 just saved with a photo
        QString number;               // then typed, with a corrected 住院编号
        Stored stored;
    };
    const Case cases[] = {
        {"nothing taken", [this] { click("btn_New"); }, QStringLiteral("B1"), Stored::None},
        {"live video after 重拍", [this] { click("btn_ReWork"); }, QStringLiteral("B2"), Stored::None},
        {"photo taken", [this] { takePhoto(9, 120); }, QStringLiteral("B3"), Stored::Crop},
        {"stored record found, 重拍",
         [this] {
             dialogs.answerInput(QStringLiteral("A0001"));
             press(Qt::Key_F11);
             click("btn_ReWork");
         },
         QStringLiteral("A0001"), Stored::PhotoOfA0001},
        {"新单, a stored record's number typed", [this] { click("btn_New"); }, QStringLiteral("A0001"),
         Stored::PhotoOfA0001},
    };
    openWithCamera();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        takePhoto(3 + n++, 79);
        type("txt_sID", QStringLiteral("A0001"));
        type("txt_shospital", QStringLiteral("H1"));
        saveQuietly();
        const QByteArray photoA = storedPicture(QStringLiteral("A0001"));
        ASSERT_FALSE(photoA.isEmpty());
        c.reach();
        ASSERT_TRUE(w->VideoWindow->isVisible() || w->shape->isVisible());
        const QImage crop = w->shape->isVisible() ? w->img_main->pixmap().toImage().copy(
                                                        w->shape->x() - 5, 0, TMyShape::kWidth, TMyShape::kHeight)
                                                  : QImage();
        type("txt_sID", c.number);
        type("txt_shospital", QStringLiteral("H-new"));
        saveQuietly();
        const QByteArray stored = storedPicture(c.number);
        EXPECT_EQ(db().scalar(QStringLiteral("select shospital from VidioBill where sID = :id"),
                              {{QStringLiteral("id"), c.number}})
                      .toString(),
                  QStringLiteral("H-new"));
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
            EXPECT_TRUE(w->img_save->isVisible());
            EXPECT_EQ(asShown(stored), photoShown());
            break;
        }
        if (c.number != QStringLiteral("A0001")) {
            EXPECT_EQ(storedPicture(QStringLiteral("A0001")), photoA);  // the first patient keeps his photo
        }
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

// An empty database file is no new database to fill: the desk names it as
// empty in one box, and writes nothing to it.
TEST_F(CaptureWindowTest, AnEmptyDatabaseIsNamedOnceAndLeftAsItIs)
{
    const QString database = desk + QStringLiteral("/SysData.MDB");
    ASSERT_TRUE(QFile(database).resize(0));
    dialogs.expectMessage();
    open(pattern);
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("是空的"))) << dialogs.messages()[0].toStdString();
    w.reset();
    clinictest::processEvents();
    EXPECT_EQ(QFileInfo(database).size(), 0);
}
