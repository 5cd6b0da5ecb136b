// The report designer driven as a user drives it: drags from the palette,
// mouse and keys on the page, the property panel, undo and redo, saving,
// closing, and the preview with the opening window's data.
#include "BandItem.h"
#include "DesignPalette.h"
#include "DesignScene.h"
#include "DesignSession.h"
#include "DesignView.h"
#include "FieldList.h"
#include "MemoryCursor.h"
#include "ObjectItem.h"
#include "Report.h"
#include "ReportDesigner.h"
#include "ReportError.h"
#include "ReportPreview.h"
#include "TemplateReader.h"
#include "TemplateWriter.h"

#include "ModalMessages.h"
#include "NamedChild.h"
#include "ScriptedDialogs.h"
#include "TypedKeys.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QImage>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace platform::report;
using clinictest::child;

namespace {

// An A5 landscape template with three bands: title (index 0), master data on RDD_Main (index 1)
// and column footer (index 2), whose total uses the variable 药品费用. Tests rely on its coordinates,
// e.g. the title text at 0,0 sized 100×9 mm in a 14 mm band, and on the 190 mm the page prints
// across.
const QByteArray kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<clinic-report version="1" title="门诊票据">
  <page paper="A5" orientation="landscape" margins="10"/>
  <font family="WenQuanYi Micro Hei" size="10"/>
  <band type="title" height="14">
    <text x="0" y="0" width="100" height="9" align="center" font-size="16" bold="true">门诊票据</text>
  </band>
  <band type="master-data" dataset="RDD_Main" height="6">
    <text x="0" y="0" width="120" height="6" frame="all">[RDD_Main.sName]</text>
    <text x="120" y="0" width="70" height="6" frame="all" align="right">[RDD_Main.nMoney|#,##0.00]</text>
  </band>
  <band type="column-footer" height="8">
    <text x="0" y="1" width="190" height="7" bold="true">合计：[药品费用|#,##0.00]</text>
  </band>
</clinic-report>
)";

// Band indices in kTemplate's order; the column footer is used as plain 2.
constexpr int kTitleBand = 0;
constexpr int kDataBand = 1;

// Each test gets a fresh temporary directory with kTemplate written to it and a designer open on
// that file, fed by a report whose RDD_Main cursor has two rows and whose only variable with a
// value is 药品费用.
struct DesignerTest : ::testing::Test {
    QTemporaryDir dir;
    QString path;
    // Tests end by checking unexpected() or pendingAnswers(), so a message no test asked for, or
    // an answer never used, fails them.
    clinictest::ScriptedDialogs dialogs;
    Report report;
    // Two rows of sName and nMoney; the preview test expects the first row's 阿莫西林 on page 1.
    MemoryCursor rows{{QStringLiteral("sName"), QStringLiteral("nMoney")},
                      {{QStringLiteral("阿莫西林"), 12.5}, {QStringLiteral("维生素C"), 3.0}}};
    // Replaced by each open(); assigning a new designer deletes the previous one.
    std::unique_ptr<ReportDesigner> designer;

    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("门诊票据.rmf"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kTemplate);
        f.close();
        // The cursor and the variable handler must be set before open(), which copies
        // report.dataFields() into the designer's data.
        report.setCursor(QStringLiteral("RDD_Main"), &rows);
        // Only 药品费用 has a value (15.5); any other name gets nullopt.
        report.setVariableHandler([](const QString& name) -> std::optional<QVariant> {
            if (name == QStringLiteral("药品费用"))
                return QVariant(15.5);
            return std::nullopt;
        });
        open();
    }

    void open()
    {
        DesignerData data;
        // The field list offers both variables; 药品费用大写 has no value in the report and is only
        // there to be inserted.
        data.variables = {QStringLiteral("药品费用"), QStringLiteral("药品费用大写")};
        data.datasets = report.dataFields();
        data.report = &report;
        // No parent, so a top-level window; the constructor throws ReportError when the file
        // cannot be read.
        designer = std::make_unique<ReportDesigner>(path, data);
        designer->show();
        // Lets the window be shown and laid out before tests map millimetres to screen points.
        QApplication::processEvents();
    }

    DesignSession& session() { return designer->session(); }
    DesignScene& scene() { return designer->scene(); }
    QWidget* viewport() { return designer->view()->viewport(); }
    const ReportObject& object(int band, int index)
    {
        // at() throws on a band or object index past the end instead of reading past it.
        return session().reportTemplate().bands.at(size_t(band)).objects.at(size_t(index));
    }
    QByteArray fileContent(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    /// Where a point of a band (mm) lies on the screen.
    QPoint onScreen(int band, QPointF mm)
    {
        // Band-local millimetres go through the band item to scene coordinates and then through
        // the view to viewport pixels, so clicks land where the object is drawn whatever the
        // scroll position or page margins.
        return designer->view()->mapFromScene(scene().bandItem(band)->mapToScene(mm));
    }
    void click(int band, QPointF mm, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mouseClick(viewport(), Qt::LeftButton, mods, onScreen(band, mm));
    }
    void drag(int band, QPointF fromMm, QPointF toMm)
    {
        // The press, a move halfway, a move to the end and the release, as a hand would drag,
        // rather than a jump straight from press to release.
        QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, onScreen(band, fromMm));
        QTest::mouseMove(viewport(), onScreen(band, (fromMm + toMm) / 2));
        QTest::mouseMove(viewport(), onScreen(band, toMm));
        QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, onScreen(band, toMm));
    }
    /// Drops a drag's data onto the page as a drag-and-drop of the system does.
    void drop(QMimeData* mime, int band, QPointF mm)
    {
        // Enter, move and drop are sent straight to the viewport in the order a real drag delivers
        // them.
        const QPoint at = onScreen(band, mm);
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &move);
        QDropEvent dropped(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &dropped);
        // Nothing here takes the mime data over, so it is deleted after the drop.
        delete mime;
    }
    void key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Goes to whichever widget has focus, so tests set the focus first or the key reaches
        // another editor.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), mods);
    }
    void trigger(const char* action) { child<QAction>(*designer, QString::fromLatin1(action))->trigger(); }
    /// Types into a property box as a user does and confirms with Enter.
    void typeInto(const char* box, const QString& text)
    {
        auto* spin = child<QDoubleSpinBox>(*designer, QString::fromLatin1(box));
        spin->setFocus(Qt::OtherFocusReason);
        // Lets the focus change take effect before keys are sent to focusWidget().
        QApplication::processEvents();
        // Ctrl+A selects the old value so the typed text replaces it.
        key(Qt::Key_A, Qt::ControlModifier);
        clinictest::typeKeys(QApplication::focusWidget(), text);
        key(Qt::Key_Return);
    }
};

}  // namespace

TEST_F(DesignerTest, ShowsTheBandsAndObjectsOfTheTemplateAtTrueSize)
{
    // Band 2 exists, i.e. all three bands are shown.
    ASSERT_NE(scene().bandItem(2), nullptr);
    EXPECT_EQ(scene().bandItem(kDataBand)->heightMm(), 6);
    ASSERT_NE(scene().objectItem({kDataBand, 1}), nullptr);
    // A millimetre of the page is a millimetre of the screen.
    const QPoint a = onScreen(kDataBand, {0, 0});
    const QPoint b = onScreen(kDataBand, {100, 0});
    // 100 mm of the page must span 100 × dpi / 25.4 pixels, e.g. about 378 at 96 dpi, within 1.5
    // pixels.
    EXPECT_NEAR(b.x() - a.x(), 100 * designer->view()->logicalDpiX() / 25.4, 1.5);
    // The caption is 报表设计 followed by the file name alone, not the full path.
    EXPECT_EQ(designer->windowTitle(), QStringLiteral("报表设计 - 门诊票据.rmf"));
}

TEST_F(DesignerTest, PaletteAndFieldsDropOntoTheBandUnderTheMouse)
{
    auto* palette = child<DesignPalette>(*designer, QStringLiteral("lst_Palette"));
    // Entry 0 is 文本; dropped at 130.4,1.2 it snaps to 130,1, gets a 30×6 mm box holding the text
    // 文本 and becomes the only selection.
    drop(palette->mimeDataFor(0), kDataBand, {130.4, 1.2});  // 文本, snapped to the grid
    ASSERT_EQ(session().reportTemplate().bands[kDataBand].objects.size(), 3u);
    EXPECT_EQ(object(kDataBand, 2).rectMm, QRectF(130, 1, 30, 6));
    EXPECT_EQ(TemplateWriter::textSource(object(kDataBand, 2).text), QStringLiteral("文本"));
    EXPECT_EQ(scene().selectedRefs(), QList<ObjectRef>({{kDataBand, 2}}));

    drop(palette->mimeDataFor(3), kTitleBand, {10, 12});  // 横线
    ASSERT_EQ(session().reportTemplate().bands[kTitleBand].objects.size(), 2u);
    EXPECT_EQ(object(kTitleBand, 1).kind, ReportObject::Kind::Line);
    EXPECT_EQ(object(kTitleBand, 1).lineMm, QLineF(10, 12, 60, 12));

    // Off the bands nothing is added.
    drop(palette->mimeDataFor(0), 2, {10, 40});
    // 40 mm lies far beyond the footer's 8 mm height, below the last band, so the footer keeps its
    // one object.
    EXPECT_EQ(session().reportTemplate().bands[2].objects.size(), 1u);

    // A variable from the list goes into the selected text (Enter on it).
    click(2, {50, 4});
    // Clicking 50,4 in band 2 selected the total text; Enter on a field item appends its
    // expression to that text's source.
    auto* fields = child<FieldList>(*designer, QStringLiteral("tv_Fields"));
    fields->setFocus(Qt::OtherFocusReason);
    fields->setCurrentItem(fields->itemFor(QStringLiteral("[药品费用大写]")));
    key(Qt::Key_Return);
    EXPECT_EQ(TemplateWriter::textSource(object(2, 0).text), QStringLiteral("合计：[药品费用|#,##0.00][药品费用大写]"));
    // Dataset fields appear as [dataset.field] items beside the variables.
    EXPECT_NE(fields->itemFor(QStringLiteral("[RDD_Main.nMoney]")), nullptr);
    EXPECT_TRUE(dialogs.unexpected().isEmpty());
}

TEST_F(DesignerTest, ACheckBoxIsDroppedFromThePaletteAndTakesAFieldAsItsValue)
{
    auto* palette = child<DesignPalette>(*designer, QStringLiteral("lst_Palette"));
    ASSERT_EQ(palette->item(5)->text(), QStringLiteral("复选框"));
    // A check box gets a 4×4 mm box at the drop point.
    drop(palette->mimeDataFor(5), kDataBand, {150, 1});
    ASSERT_EQ(session().reportTemplate().bands[kDataBand].objects.size(), 3u);
    EXPECT_EQ(object(kDataBand, 2).kind, ReportObject::Kind::CheckBox);
    EXPECT_EQ(object(kDataBand, 2).rectMm, QRectF(150, 1, 4, 4));

    // The field list's field becomes the selected box's value; the panel shows it as 值.
    auto* fields = child<FieldList>(*designer, QStringLiteral("tv_Fields"));
    fields->setFocus(Qt::OtherFocusReason);
    // Enter on the field sets the new box's text to exactly [RDD_Main.nMoney]; ed_Text then shows
    // it, labelled 值 instead of the text's usual label.
    fields->setCurrentItem(fields->itemFor(QStringLiteral("[RDD_Main.nMoney]")));
    key(Qt::Key_Return);
    EXPECT_EQ(TemplateWriter::textSource(object(kDataBand, 2).text), QStringLiteral("[RDD_Main.nMoney]"));
    auto* text = child<QPlainTextEdit>(*designer, QStringLiteral("ed_Text"));
    EXPECT_EQ(text->toPlainText(), QStringLiteral("[RDD_Main.nMoney]"));
    auto* form = qobject_cast<QFormLayout*>(child<QGroupBox>(*designer, QStringLiteral("grp_Object"))->layout());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->labelForField(text)->property("text").toString(), QStringLiteral("值"));
    text->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_A, Qt::ControlModifier);
    clinictest::typeKeys(QApplication::focusWidget(), QStringLiteral("[RDD_Main.sName]"));
    // Tab leaves the editor, which commits the typed value.
    key(Qt::Key_Tab);
    EXPECT_EQ(TemplateWriter::textSource(object(kDataBand, 2).text), QStringLiteral("[RDD_Main.sName]"));

    // Saved, it reads back as a check box.
    designer->view()->setFocus(Qt::OtherFocusReason);
    // Ctrl+S saves; reading the file back checks that the check-box kind survives the writer and
    // the reader.
    key(Qt::Key_S, Qt::ControlModifier);
    const ReportObject saved = TemplateReader::readFile(path).bands[kDataBand].objects.at(2);
    EXPECT_EQ(saved.kind, ReportObject::Kind::CheckBox);
    EXPECT_EQ(TemplateWriter::textSource(saved.text), QStringLiteral("[RDD_Main.sName]"));
    EXPECT_TRUE(dialogs.unexpected().isEmpty());
}

// Without a mouse: an entry of the palette goes to the top left of the band
// last worked in (Enter or Insert), selected, and the arrows move it on.
TEST_F(DesignerTest, PaletteEntriesAreAddedByKeyboardAndMovedByKeys)
{
    struct Case {
        const char* what;
        int key;
        int row;  ///< the palette entry, reached with Down from the first
        int band;
        ReportObject::Kind kind;
    };
    // 方框 adds a Text object, framed on all sides as the band test shows; each case adds into the
    // band clicked just before.
    const Case cases[] = {
        {"Insert on 文本 into the title", Qt::Key_Insert, 0, kTitleBand, ReportObject::Kind::Text},
        {"Enter on 方框 into the footer", Qt::Key_Return, 1, 2, ReportObject::Kind::Text},
        {"Enter on 横线 into the data band", Qt::Key_Enter, 3, kDataBand, ReportObject::Kind::Line},
    };
    auto* palette = child<DesignPalette>(*designer, QStringLiteral("lst_Palette"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The click makes this the band worked in last, the one a keyboard addition goes into.
        click(c.band, {50, 3});  // the band worked in last
        const size_t before = session().reportTemplate().bands[size_t(c.band)].objects.size();
        palette->setFocus(Qt::TabFocusReason);
        // Home and then Down row times reaches the entry whatever row was current before.
        key(Qt::Key_Home);
        for (int i = 0; i < c.row; ++i)
            key(Qt::Key_Down);
        key(c.key);
        ASSERT_EQ(session().reportTemplate().bands[size_t(c.band)].objects.size(), before + 1);
        const ReportObject& added = object(c.band, int(before));
        EXPECT_EQ(added.kind, c.kind);
        const QPointF topLeft = added.kind == ReportObject::Kind::Line ? added.lineMm.p1() : added.rectMm.topLeft();
        // Keyboard additions go to 0,0 of the band; for a line the position is its first point.
        EXPECT_EQ(topLeft, QPointF(0, 0));
        EXPECT_EQ(scene().selectedRefs(), QList<ObjectRef>({{c.band, int(before)}}));
        // The page takes the focus so that the next arrow moves the new object.
        EXPECT_EQ(QApplication::focusWidget(), designer->view());
        // Right only: a box as high as its band cannot go down inside it.
        key(Qt::Key_Right);
        const ReportObject& moved = object(c.band, int(before));
        const QPointF now = moved.kind == ReportObject::Kind::Line ? moved.lineMm.p1() : moved.rectMm.topLeft();
        // With the grid on an arrow moves 1 mm: 0,0 becomes 1,0.
        EXPECT_EQ(now, QPointF(1, 0));
    }
    EXPECT_TRUE(dialogs.unexpected().isEmpty());
}

TEST_F(DesignerTest, MouseAndKeysMoveAndResizeAndEachStepUndoes)
{
    // 50,4 in the title band hits its only text, at 0,0 sized 100×9.
    click(kTitleBand, {50, 4});
    ASSERT_EQ(scene().selectedRefs(), QList<ObjectRef>({{kTitleBand, 0}}));

    // Dragging by 10,3 mm moves the box from 0,0 to 10,3.
    drag(kTitleBand, {50, 4}, {60, 7});
    EXPECT_EQ(object(kTitleBand, 0).rectMm, QRectF(10, 3, 100, 9));

    // The handle at the bottom-right corner resizes.
    drag(kTitleBand, {110, 12}, {115, 14});
    // After the move the corner sits at 110,12; dragging it by 5,2 makes the box 105×11.
    EXPECT_EQ(object(kTitleBand, 0).rectMm, QRectF(10, 3, 105, 11));

    designer->view()->setFocus(Qt::OtherFocusReason);
    // On the grid each arrow moves the selection 1 mm: 10,3 becomes 11,2.
    key(Qt::Key_Right);
    key(Qt::Key_Up);
    EXPECT_EQ(object(kTitleBand, 0).rectMm, QRectF(11, 2, 105, 11));
    // With Shift the arrows resize instead: Left narrows by 1 mm and Down makes it 1 mm higher.
    key(Qt::Key_Left, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(object(kTitleBand, 0).rectMm, QRectF(11, 2, 104, 12));

    // Without the grid the keys move a tenth of a millimetre.
    trigger("act_SnapToGrid");
    designer->view()->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_Right);
    // 11 + 0.1 gives 11.1 within floating-point rounding, which DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(object(kTitleBand, 0).rectMm.x(), 11.1);

    // Every step undoes on its own (Ctrl+Z), and redoes (Ctrl+Y).
    const QRectF steps[] = {{11, 2, 104, 12}, {11, 2, 104, 11}, {11, 2, 105, 11}, {11, 3, 105, 11},
                            {10, 3, 105, 11}, {10, 3, 100, 9},  {0, 0, 100, 9}};
    // Each rectangle is the state after one more Ctrl+Z: the tenth-millimetre nudge, Shift+Down,
    // Shift+Left, Up, Right, the handle resize and the move, back to the file's 0,0 100×9; seven
    // undos for seven edits, so toggling the grid is not a step.
    for (const QRectF& r : steps) {
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(object(kTitleBand, 0).rectMm, r);
    }
    // Back at the state last saved the session reports no modification.
    EXPECT_FALSE(session().isModified());
    // Two redos replay the move and then the handle resize.
    key(Qt::Key_Y, Qt::ControlModifier);
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(object(kTitleBand, 0).rectMm, QRectF(10, 3, 105, 11));

    // Rubber band over both data texts, then Delete; a copy pastes beside.
    drag(kDataBand, {-5, 0.5}, {200, 5});
    // The drag starts at -5 mm, left of every object, so it draws a rubber band that takes in both
    // texts of the data band.
    EXPECT_EQ(scene().selectedRefs().size(), 2);
    key(Qt::Key_C, Qt::ControlModifier);
    // The copies land 2 mm right of and 2 mm below their originals: the second text at 120,0 gives
    // the fourth object at 122,2.
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(session().reportTemplate().bands[kDataBand].objects.size(), 4u);
    EXPECT_EQ(object(kDataBand, 3).rectMm, QRectF(122, 2, 70, 6));
    // Delete removes the two selected objects, leaving two.
    key(Qt::Key_Delete);
    EXPECT_EQ(session().reportTemplate().bands[kDataBand].objects.size(), 2u);

    // A band's bottom edge drags to a new height, on the grid again.
    trigger("act_SnapToGrid");
    // The data band's bottom edge lies at 6 mm; dragged down to 9 mm it sets the height to 9.
    drag(kDataBand, {150, 6}, {150, 9});
    EXPECT_EQ(session().reportTemplate().bands[kDataBand].heightMm, 9);
    EXPECT_TRUE(dialogs.unexpected().isEmpty());
}

TEST_F(DesignerTest, PropertiesEditTheSelectionAndThePageAndRefuseWhatCannotPrint)
{
    // 60,3 in the data band hits its first text, at 0,0 sized 120×6.
    click(kDataBand, {60, 3});
    typeInto("sp_FontSize", QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(object(kDataBand, 0).font.pointSizeF(), 12);
    // The width box keeps 80.5 mm as typed.
    typeInto("sp_Width", QStringLiteral("80.5"));
    EXPECT_EQ(object(kDataBand, 0).rectMm, QRectF(0, 0, 80.5, 6));

    auto* text = child<QPlainTextEdit>(*designer, QStringLiteral("ed_Text"));
    text->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_A, Qt::ControlModifier);
    clinictest::typeKeys(QApplication::focusWidget(), QStringLiteral("品名：[RDD_Main.sName]"));
    key(Qt::Key_Tab);  // leaving the box confirms it
    EXPECT_EQ(TemplateWriter::textSource(object(kDataBand, 0).text), QStringLiteral("品名：[RDD_Main.sName]"));

    // A broken expression is refused with a message and changes nothing.
    text->setFocus(Qt::OtherFocusReason);
    // Ctrl+End puts the cursor at the end, so the unclosed bracket is appended to the valid text.
    key(Qt::Key_End, Qt::ControlModifier);
    clinictest::typeKeys(QApplication::focusWidget(), QStringLiteral("[SUM(x)"));
    // Expected before the Tab that commits, so exactly this one message is allowed.
    dialogs.expectMessage();
    key(Qt::Key_Tab);
    EXPECT_EQ(TemplateWriter::textSource(object(kDataBand, 0).text), QStringLiteral("品名：[RDD_Main.sName]"));
    // Refusing also puts the editor's text back, not only the template's.
    EXPECT_EQ(text->toPlainText(), QStringLiteral("品名：[RDD_Main.sName]"));

    // A 5 mm left margin is accepted; the other margins stay at the file's 10.
    typeInto("sp_MarginLeft", QStringLiteral("5"));
    EXPECT_EQ(session().reportTemplate().page.marginsMm, QMarginsF(5, 10, 10, 10));
    dialogs.expectMessage();
    // 300 mm cannot fit A5 across, 210 mm, so it is refused with a message and the box goes back
    // to 10.
    typeInto("sp_MarginRight", QStringLiteral("300"));
    EXPECT_TRUE(dialogs.messages().constLast().contains(QStringLiteral("页边距超出了纸张")))
        << dialogs.messages().constLast().toStdString();
    EXPECT_EQ(session().reportTemplate().page.marginsMm, QMarginsF(5, 10, 10, 10));
    EXPECT_EQ(child<QDoubleSpinBox>(*designer, QStringLiteral("sp_MarginRight"))->value(), 10);

    // Undo takes back the margin, then the text, the width, the size.
    designer->view()->setFocus(Qt::OtherFocusReason);
    // Four undos: the left margin, the text, the width and the font size; the refused values left
    // no steps behind.
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(session().isModified());
    // Comparing the writer's text of the session's template with that of the file shows that undo
    // restored everything, not only the values checked above.
    EXPECT_EQ(TemplateWriter::toText(session().reportTemplate()), TemplateWriter::toText(TemplateReader::readFile(path)));
    // No answer left over means both expected messages were raised.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

TEST_F(DesignerTest, AWheelChangesOnlyTheEditorTheUserIsInAndPapersShowInChinese)
{
    auto* paper = child<QComboBox>(*designer, QStringLiteral("cb_Paper"));
    auto* margin = child<QDoubleSpinBox>(*designer, QStringLiteral("sp_MarginLeft"));
    // Papers are named in Chinese with their size in millimetres; A4 is the second entry.
    EXPECT_EQ(paper->currentText(), QStringLiteral("A5（148×210毫米）"));
    EXPECT_EQ(paper->itemText(1), QStringLiteral("A4（210×297毫米）"));
    // One notch of the wheel downwards (-120) at the widget's centre, sent directly so that no
    // focus change comes with it.
    const auto wheel = [](QWidget* over) {
        const QPointF at = QRectF(over->rect()).center();
        QWheelEvent event(at, over->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &event);
    };
    const PageSetup before = session().reportTemplate().page;
    // With the focus on the page, wheeling over the paper list or the margin box must change
    // neither value and leave the template unmodified.
    designer->view()->setFocus(Qt::OtherFocusReason);
    for (QWidget* over : {static_cast<QWidget*>(paper), static_cast<QWidget*>(margin)}) {
        SCOPED_TRACE(over->objectName().toStdString());
        wheel(over);
        EXPECT_EQ(paper->currentText(), QStringLiteral("A5（148×210毫米）"));
        EXPECT_EQ(margin->value(), before.marginsMm.left());
        EXPECT_EQ(session().reportTemplate().page.paperWidthMm, before.paperWidthMm);
        EXPECT_FALSE(session().isModified());
    }
    // In the list the user has clicked into, the wheel chooses.
    paper->setFocus(Qt::MouseFocusReason);
    wheel(paper);
    EXPECT_NE(session().reportTemplate().page.paperWidthMm, before.paperWidthMm);
}

TEST_F(DesignerTest, ARefusedValueIsToldOnceThoughItsMessageTakesTheFocus)
{
    // Here, as the test's name says, the message takes the focus; the spin box losing focus to it
    // must not raise the refusal a second time.
    clinictest::ModalMessages modal;
    QApplication::setActiveWindow(designer.get());
    modal.expectMessage();
    typeInto("sp_MarginRight", QStringLiteral("300"));
    EXPECT_EQ(modal.messages().size(), 1) << modal.messages().join(u'|').toStdString();
    EXPECT_EQ(session().reportTemplate().page.marginsMm.right(), 10);
    EXPECT_EQ(child<QDoubleSpinBox>(*designer, QStringLiteral("sp_MarginRight"))->value(), 10);
}

TEST_F(DesignerTest, ObjectsStayInsideTheirBandAndNeverShrinkBelowAMillimetre)
{
    // The title band is 14 mm high; the page prints 190 mm wide (A5 across, 10 mm margins).
    click(kTitleBand, {50, 4});
    // A drag by 200,36 mm would leave band and page; the box stops at 90,5, the print width 190
    // minus the width 100 and the band's 14 minus the height 9.
    drag(kTitleBand, {50, 4}, {250, 40});
    EXPECT_EQ(object(kTitleBand, 0).rectMm, QRectF(90, 5, 100, 9));
    // Grabbed at 140,8, inside the box at 90,5, and dragged far up and to the left, it stops at
    // 0,0.
    drag(kTitleBand, {140, 8}, {-100, -50});
    EXPECT_EQ(object(kTitleBand, 0).rectMm, QRectF(0, 0, 100, 9));
    // The handle dragged up past the corner leaves the smallest box, not none.
    drag(kTitleBand, {100, 9}, {-20, -20});
    EXPECT_EQ(object(kTitleBand, 0).rectMm, QRectF(0, 0, 1, 1));
    designer->view()->setFocus(Qt::OtherFocusReason);
    // Shift+Left cannot narrow a 1 mm box, and Up cannot lift it above the band's top.
    key(Qt::Key_Left, Qt::ShiftModifier);
    key(Qt::Key_Up);
    EXPECT_EQ(object(kTitleBand, 0).rectMm, QRectF(0, 0, 1, 1));
    EXPECT_TRUE(dialogs.unexpected().isEmpty());
}

TEST_F(DesignerTest, SavingWritesTheFileAndKeepsThePreviousOneAsBackup)
{
    click(kTitleBand, {50, 4});
    designer->view()->setFocus(Qt::OtherFocusReason);
    // Down moves the title text to 0,1, one change to save.
    key(Qt::Key_Down);
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(session().isModified());
    // The .bak holds the file as it was before this save.
    EXPECT_EQ(fileContent(path + QStringLiteral(".bak")), kTemplate);
    const QByteArray saved = fileContent(path);
    // The file holds exactly the writer's text of the session's template.
    EXPECT_EQ(saved, TemplateWriter::toText(session().reportTemplate()));
    EXPECT_EQ(TemplateReader::readFile(path).bands[0].objects[0].rectMm, QRectF(0, 1, 100, 9));

    key(Qt::Key_Down);
    trigger("act_Save");
    // The second save backs up the first save's bytes, not the original template.
    EXPECT_EQ(fileContent(path + QStringLiteral(".bak")), saved);
    EXPECT_EQ(TemplateReader::readFile(path).bands[0].objects[0].rectMm, QRectF(0, 2, 100, 9));
    EXPECT_TRUE(designer->wasSaved());
}

TEST_F(DesignerTest, ClosingAsksAboutChangesOnlyAndEveryAnswerDoesWhatItSays)
{
    using platform::DialogButton;
    struct Case {
        const char* name;
        bool changed;
        DialogButton answer;  ///< None: no question expected
        bool closes;
        bool savedAfter;
    };
    const Case cases[] = {
        {"unchanged", false, DialogButton::None, true, false},
        {"changed and undone", true, DialogButton::None, true, false},
        {"changed, 是", true, DialogButton::Yes, true, true},
        {"changed, 否", true, DialogButton::No, true, false},
        {"changed, 取消", true, DialogButton::Cancel, false, false},
    };
    // Each case writes kTemplate afresh, deletes any .bak, opens a new designer and clears the
    // message log, so no case sees another's file or messages.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        QFile::remove(path + QStringLiteral(".bak"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kTemplate);
        f.close();
        open();
        dialogs.clearLog();
        if (c.changed) {
            click(kTitleBand, {50, 4});
            designer->view()->setFocus(Qt::OtherFocusReason);
            key(Qt::Key_Delete);
            // Undone back to the saved state counts as unchanged, so no question is expected.
            if (c.answer == DialogButton::None)
                key(Qt::Key_Z, Qt::ControlModifier);
        }
        // The answer is queued before Escape, which closes the dialog through reject().
        if (c.answer != DialogButton::None)
            dialogs.answerMessage(c.answer);
        designer->view()->setFocus(Qt::OtherFocusReason);
        key(Qt::Key_Escape);
        EXPECT_EQ(designer->isVisible(), !c.closes);
        // A question only when changes are unsaved; its text separates the sentence from the
        // meaning of each answer with \r.
        EXPECT_EQ(dialogs.messages().size(), c.answer == DialogButton::None ? 0 : 1);
        if (!dialogs.messages().isEmpty()) {
            EXPECT_EQ(dialogs.messages().constFirst(),
                      QStringLiteral("报表模板“门诊票据.rmf”还没有保存，要保存吗？\r是：保存后关闭；否：放弃修改后关闭；取消：不关闭。"));
        }
        // Only 是 writes the file, which also leaves a .bak; the saved title band is then empty
        // because its text was deleted.
        EXPECT_EQ(fileContent(path) != kTemplate, c.savedAfter);
        EXPECT_EQ(QFile::exists(path + QStringLiteral(".bak")), c.savedAfter);
        if (c.savedAfter) {
            EXPECT_TRUE(TemplateReader::readFile(path).bands[0].objects.empty());
        }
        EXPECT_EQ(dialogs.pendingAnswers(), 0);
    }
}

TEST_F(DesignerTest, PreviewShowsTheTemplateAsDesignedWithTheWindowsDataWithoutSavingIt)
{
    // Changes the first data text without saving it.
    click(kDataBand, {60, 3});
    auto* text = child<QPlainTextEdit>(*designer, QStringLiteral("ed_Text"));
    text->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_A, Qt::ControlModifier);
    clinictest::typeKeys(QApplication::focusWidget(), QStringLiteral("品名[RDD_Main.sName]"));
    key(Qt::Key_Tab);

    QStringList texts;
    bool designButton = true;
    // The preview opens modally; this answer reads page 1 from the report's document while it is
    // open and then closes it.
    dialogs.answerModal([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("ReportPreview"));
        texts = report.document().texts(0);
        designButton = d.findChild<QAction*>(QStringLiteral("act_Design")) != nullptr;
        return int(QDialog::Rejected);
    });
    // With a design handler set, the designer's own preview must still offer no 设计, and the
    // handler must be back in place afterwards.
    report.setDesignHandler([](QWidget*) { return false; });
    trigger("act_Preview");
    // The first row fills the edited text, 品名 followed by 阿莫西林; the footer shows 15.5 in the
    // format #,##0.00.
    EXPECT_TRUE(texts.contains(QStringLiteral("品名阿莫西林"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("合计：15.50"))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(designButton);
    // The preview leaves the file untouched and the session still modified.
    EXPECT_EQ(fileContent(path), kTemplate);
    EXPECT_TRUE(session().isModified());
    EXPECT_TRUE(report.reportTemplate().isEmpty());  // the report holds what it held before
    EXPECT_TRUE(report.designHandler());
}

TEST(DesignerOpen, ATemplateItCannotReadGetsTheReadersMessage)
{
    clinictest::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("坏.rmf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // heading is not a band type the reader knows.
    f.write("<clinic-report version=\"1\"><band type=\"heading\" height=\"5\"/></clinic-report>");
    f.close();
    dialogs.expectMessage();
    // design() shows the reader's message, naming the type and the path, and returns false without
    // opening a window.
    EXPECT_FALSE(ReportDesigner::design(path, {}, nullptr));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().constFirst().contains(QStringLiteral("未知的区段类型\"heading\"")))
        << dialogs.messages().constFirst().toStdString();
    EXPECT_TRUE(dialogs.messages().constFirst().contains(path));
}

TEST_F(DesignerTest, BandsAreAddedWhereTheyPrintAndRemovedWithTheirObjects)
{
    // A missing template starts empty and is created by the first save.
    path = dir.filePath(QStringLiteral("新报表.rmf"));
    // The path does not exist: the template starts with no bands and takes its title from the file
    // name without .rmf.
    open();
    EXPECT_TRUE(session().reportTemplate().bands.empty());
    EXPECT_EQ(session().reportTemplate().title, QStringLiteral("新报表"));

    // A master-data band asks for its dataset; this queued input answers RDD_Main.
    dialogs.answerInput(QStringLiteral("RDD_Main"));
    // Added as master data, title, page footer, the bands still end up in printing order: title
    // first, page footer last.
    trigger("act_AddBand_master-data");
    trigger("act_AddBand_title");
    trigger("act_AddBand_page-footer");
    const auto kinds = [this] {
        std::vector<BandKind> k;
        for (const Band& b : session().reportTemplate().bands)
            k.push_back(b.kind);
        return k;
    };
    EXPECT_EQ(kinds(), (std::vector<BandKind>{BandKind::Title, BandKind::MasterData, BandKind::PageFooter}));
    EXPECT_EQ(session().reportTemplate().bands[1].dataset, QStringLiteral("RDD_Main"));

    // A band of a kind the template has is refused.
    dialogs.expectMessage();
    // A second title band is refused with a message.
    trigger("act_AddBand_title");
    EXPECT_EQ(session().reportTemplate().bands.size(), 3u);

    auto* palette = child<DesignPalette>(*designer, QStringLiteral("lst_Palette"));
    // 方框 is a text framed on all sides.
    drop(palette->mimeDataFor(1), 1, {5, 1});  // 方框
    EXPECT_EQ(object(1, 0).frame, FrameAll);
    // 4,5 lies in band 1 but left of the box dropped at x = 5, so the click selects the band
    // itself; removing it also takes its object.
    click(1, {4, 5});  // the band, beside the frame
    trigger("act_RemoveBand");
    EXPECT_EQ(kinds(), (std::vector<BandKind>{BandKind::Title, BandKind::PageFooter}));

    trigger("act_Save");
    // No .bak, since there was no earlier file to keep.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".bak")));
    const ReportTemplate saved = TemplateReader::readFile(path);
    EXPECT_EQ(saved.bands.size(), 2u);
    EXPECT_EQ(saved.title, QStringLiteral("新报表"));
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

TEST_F(DesignerTest, TextsAreDrawnAtTheirPrintedSizeInsideTheirBoxes)
{
    // The title (16 pt in a 100 × 9 mm box): every dark pixel of its band
    // lies within the box, as on paper, and the text is there at all.
    const QImage shot = viewport()->grab().toImage();
    // Up to 13 mm, clear of the data band that starts at 14.
    const QRect band(onScreen(kTitleBand, {0, 0}), onScreen(kTitleBand, {190, 13}));  // clear of the next band
    // The box is widened by 2 pixels on every side before pixels are counted.
    const QRect box = QRect(onScreen(kTitleBand, {0, 0}), onScreen(kTitleBand, {100, 9})).adjusted(-2, -2, 2, 2);
    int inside = 0;
    int outside = 0;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x) {
            // Pixels outside the grabbed image are skipped.
            if (!shot.rect().contains(x, y) || qGray(shot.pixel(x, y)) > 80)
                continue;
            (box.contains(x, y) ? inside : outside) += 1;
        }
    }
    // More than 50 dark pixels inside show the text is drawn at all; none outside show it is no
    // larger than its box.
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
}

// Every character typed into a text or the title is saved and read back
// as it was, or the edit is refused with a Chinese sentence (details
// behind it) and changes nothing: XML cannot hold NUL, other control
// characters, U+FFFE, U+FFFF or half a surrogate pair; a CR must not
// become LF.
TEST(DesignerEdit, EveryCharacterIsSavedAsTypedOrTheEditIsRefused)
{
    // Kept strings must read back from the saved file exactly as typed; the others must be refused
    // by edit().
    struct Case {
        const char* what;
        QString typed;
        bool kept;
    } cases[] = {
        {"CR", QStringLiteral("a\rb"), true},
        {"CR LF", QStringLiteral("a\r\nb\r"), true},
        {"LF and tab", QStringLiteral("\ta\nb\t"), true},
        {"spaces around", QStringLiteral("  a  "), true},
        {"markup and a reference as text", QStringLiteral("<b>&#13;&amp;]]>\"'"), true},
        {"DEL, NEL, line separator", QStringLiteral("a\u007F\u0085\u2028b"), true},
        {"a pair of surrogates", QStringLiteral("a\U0001F600b"), true},
        {"NUL", QString(QChar(0)) + QStringLiteral("ab"), false},
        {"U+0001", QStringLiteral("a\u0001b"), false},
        {"vertical tab", QStringLiteral("a\u000Bb"), false},
        {"U+001F", QStringLiteral("a\u001Fb"), false},
        {"U+FFFE", QStringLiteral("a") + QChar(0xFFFE) + QStringLiteral("b"), false},
        {"U+FFFF", QStringLiteral("a") + QChar(0xFFFF) + QStringLiteral("b"), false},
        {"a lone high surrogate", QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"), false},
        {"a lone low surrogate", QStringLiteral("a") + QChar(0xDC00) + QStringLiteral("b"), false},
    };
    // Takes the message up to the first \r with the path removed, since a path can hold Latin
    // letters, and requires no Latin letter and a closing 。, i.e. a Chinese sentence before any
    // system detail.
    auto sentenceFirst = [](const QString& message, const QString& path) {
        const QString first = message.section(u'\r', 0, 0).remove(path);
        static const QRegularExpression kLatin(QStringLiteral("[A-Za-z]"));
        return !first.contains(kLatin) && first.endsWith(u'。');
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("门诊票据.rmf"));
    for (const Case& c : cases) {
        // Each string is tried as the template's title and as the text of the title band's object.
        for (const bool title : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (title ? " in the title" : " in a text"));
            // The file is rewritten for every run, so a kept case's save never feeds the next
            // case.
            QFile::remove(path);
            {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(kTemplate);
            }
            // A bare session, without the designer window.
            DesignSession session;
            session.open(path);
            auto typed = [&](ReportTemplate& t) {
                if (title)
                    t.title = c.typed;
                else
                    t.bands[kTitleBand].objects[0].text = TextTemplate::parse(c.typed);
            };
            auto held = [&](const ReportTemplate& t) {
                return title ? t.title : TemplateWriter::textSource(t.bands[kTitleBand].objects[0].text);
            };
            if (c.kept) {
                // edit() runs the function on the template; kept strings are saved and read back.
                session.edit(QStringLiteral("修改属性"), typed);
                session.save();
                EXPECT_EQ(held(TemplateReader::readFile(path)), c.typed);
                continue;
            }
            // For characters XML cannot hold, edit() throws ReportError before anything changes.
            try {
                session.edit(QStringLiteral("修改属性"), typed);
                ADD_FAILURE() << "not refused";
            } catch (const ReportError& e) {
                EXPECT_TRUE(sentenceFirst(e.message(), path)) << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(QStringLiteral("控制字符"))) << e.message().toStdString();
            }
            EXPECT_FALSE(session.isModified());
            // The title and the title band's text both start as 门诊票据, so one expectation serves
            // both runs.
            EXPECT_EQ(held(session.reportTemplate()), QStringLiteral("门诊票据"));  // the title and its text
        }
    }

    // Saving where it cannot and opening what it cannot read say so in a
    // sentence first, the system's reason behind it.
    DesignSession session;
    // The directory does not exist: opening gives an empty template there, and saving must fail.
    const QString nowhere = dir.filePath(QStringLiteral("无此目录/模板.rmf"));
    session.open(nowhere);
    session.addBand(BandKind::Title);
    try {
        session.save();
        ADD_FAILURE() << "saved";
    } catch (const ReportError& e) {
        EXPECT_TRUE(sentenceFirst(e.message(), nowhere)) << e.message().toStdString();
    }
    const QString broken = dir.filePath(QStringLiteral("坏.rmf"));
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Cut off in the middle of a tag, so the reader cannot parse it.
        f.write("<clinic-report version=\"1\"><band");
    }
    try {
        session.open(broken);
        ADD_FAILURE() << "opened";
    } catch (const ReportError& e) {
        EXPECT_TRUE(sentenceFirst(e.message(), broken)) << e.message().toStdString();
    }
}
