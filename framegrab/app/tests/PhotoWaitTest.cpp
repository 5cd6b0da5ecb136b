// Another program writes the photo database while the capture window saves
// or deletes a record: the command waits its turn; held past the busy
// timeout, it says so once, stores nothing, keeps the sheet and the photo
// taken, and the same keys save once the lock has gone (WaitingWrites.h).
#include "CaptureWindowFixture.h"

#include "WaitingWrites.h"

#include <memory>

namespace framegrab::test {
namespace {

using clinictest::WaitScene;

/// The capture window on the camera over a fresh photo database.
class PhotoScene : public CaptureWindowTest {
public:
    using CaptureWindowTest::saveQuietly;

    PhotoScene()
    {
        SetUp();
        openWithCamera();
        w->mm_print->setChecked(false);
    }
    void TestBody() override {}

    /// A photo taken and its case data typed, not saved yet.
    void takeSheet(const QString& number)
    {
        takePhoto(5, 40);
        type("txt_sID", number);
        type("txt_shospital", QStringLiteral("H1"));
    }
    QStringList stored()
    {
        const QVariant all = db().scalar(QStringLiteral(
            "select group_concat(sID || '/' || shospital || '/' || (oPicture is not null), ',') "
            "from (select * from VidioBill order by sID)"));
        return {all.toString()};
    }
    /// The sheet as the window shows it: its number and case data, the crop
    /// frame's place, and which picture is on screen.
    QStringList held()
    {
        return {w->txt_sID->text(), w->txt_shospital->text(), QString::number(w->shape->x()),
                w->shape->isVisible() ? QStringLiteral("still") : QStringLiteral("no still"),
                w->img_save->isVisible() ? QStringLiteral("stored photo") : QStringLiteral("no stored photo")};
    }
    /// Space on a button that has the focus, as the clerk tabs to it.
    void pressButton(const char* name)
    {
        auto* button = clinictest::child<QPushButton>(*w, QString::fromLatin1(name));
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        clinictest::processEvents();
    }
    void save(bool)
    {
        dialogs.expectMessage();  // 保存完成, or the one message of the failure
        pressButton("btn_Save");
    }
    void remove(bool fails)
    {
        dialogs.answerMessage(platform::DialogButton::Yes);  // 确认删除吗？
        if (fails)
            dialogs.expectMessage();
        pressButton("btn_del");
    }
    static WaitScene scene(const std::shared_ptr<PhotoScene>& s, void (PhotoScene::*command)(bool))
    {
        return {s->desk + QStringLiteral("/SysData.MDB"), s->w->con_main,
                [p = s.get(), command](bool fails) { (p->*command)(fails); }, [p = s.get()] { return p->stored(); },
                [p = s.get()] { return p->held(); }, &s->dialogs, s};
    }
};

TEST(PhotoWait, PhotoSavesAndDeletesWaitForAnotherProgramsLock)
{
    clinictest::runWaitingWrites({
        {"保存照片",
         [] {
             auto s = std::make_shared<PhotoScene>();
             s->takeSheet(QStringLiteral("C1"));
             return PhotoScene::scene(s, &PhotoScene::save);
         },
         {QStringLiteral("C1/H1/1")}},
        {"删除照片",
         [] {
             auto s = std::make_shared<PhotoScene>();
             s->takeSheet(QStringLiteral("C1"));
             s->saveQuietly();
             s->takeSheet(QStringLiteral("C2"));
             s->saveQuietly();
             return PhotoScene::scene(s, &PhotoScene::remove);
         },
         {QStringLiteral("C1/H1/1")}},
    });
}

}  // namespace
}  // namespace framegrab::test
