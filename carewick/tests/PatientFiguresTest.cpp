// The figures of the patient file's 体格检查 and its birth date: a box whose
// text does not read whole, or a value that cannot be true, is refused by
// every way a user commits it, with a message naming the box; the database
// keeps what it held, never the number the text begins with.
#include "CaseFixture.h"

#include "CaseClock.h"
#include "EditorText.h"
#include "TFrm_Patient.h"
#include "VitalSigns.h"

#include "Dataset.h"
#include "DateTypingTable.h"
#include "DbDateEdit.h"
#include "DbLineEdit.h"
#include "PatientSession.h"

#include <QApplication>
#include <QLabel>
#include <QPainterPath>
#include <QRawFont>
#include <QTabWidget>
#include <QTest>

#include <cmath>

namespace carewick::test {
namespace {

using platform::DialogButton;

const QString kPulse = QStringLiteral("P(次/分)");
const QString kTemperature = QStringLiteral("T(°C)");
const QString kSaved = QStringLiteral("保存成功！");

enum class Commit { AltS, SaveButton, Step, TabThenSave, EnterThenSave };

const char* nameOf(Commit how)
{
    switch (how) {
    case Commit::AltS: return "Alt+S";
    case Commit::SaveButton: return "保存 clicked";
    case Commit::Step: return "后一位";
    case Commit::TabThenSave: return "Tab, 保存";
    case Commit::EnterThenSave: return "Enter, 保存";
    }
    return "";
}

class PatientFiguresTest : public CaseTest {
protected:
    PatientFiguresTest()
    {
        addPatient(QStringLiteral("000001"), QStringLiteral("甲"), QStringLiteral("1950-03-01"));
        addPatient(QStringLiteral("000002"), QStringLiteral("乙"));
    }

    /// The file opened on 甲 with 体格检查 in front; the pulse stored is 72, no temperature.
    TFrm_Patient* openOnFirst()
    {
        exec(QStringLiteral("update Patient set nXinTiao=72, nTiWen=null, dBorn='1950-03-01' where sID='000001'"));
        auto* w = open<TFrm_Patient>();
        part<QTabWidget>(w, "pc_Main")->setCurrentIndex(1);
        QApplication::setActiveWindow(w);
        w->activateWindow();
        return w;
    }
    /// Types over the box with key presses, as a user does.
    void typeKeys(TFrm_Patient* w, const char* box, const QString& text)
    {
        auto* line = part<platform::DbLineEdit>(w, box);
        line->setFocus();
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(line, Qt::Key_Delete);
        for (const QChar ch : text) {
            // A full-width or Chinese character comes from the input method: a key with its text only.
            if (ch.unicode() < 128)
                QTest::keyClick(line, char(ch.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
    void commit(TFrm_Patient* w, Commit how)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        switch (how) {
        case Commit::AltS:
            QTest::keyClick(focus, 's', Qt::AltModifier);
            break;
        case Commit::SaveButton:
            click(w, "cmp_Save");
            break;
        case Commit::Step:
            click(w, "cmp_next");
            break;
        case Commit::TabThenSave:
        case Commit::EnterThenSave:
            QTest::keyClick(focus, how == Commit::TabThenSave ? Qt::Key_Tab : Qt::Key_Return);
            click(w, "cmp_Save");
            break;
        }
    }
    QVariant stored(const char* field)
    {
        return scalar(QStringLiteral("select %1 from Patient where sID='000001'").arg(QString::fromLatin1(field)));
    }
    /// Closes the window dropping whatever a refusal left on screen.
    void closeDropping(TFrm_Patient* w)
    {
        if (w->session().hasUnsavedChanges())
            dialogs.answerMessage(DialogButton::No);
        w->close();
    }
};

// Each input × each way of committing it; the database read back.
TEST_F(PatientFiguresTest, AFigureIsStoredWholeOrRefusedByEveryWayOfSaving)
{
    struct Case {
        const char* box;
        QString typed;
        std::optional<double> stores;  ///< nullopt: refused (the stored value stays); NaN: stored blank
        bool boxRefusesOnLeaving = false;  ///< the box itself says so when left (Tab, Enter)
    };
    const double blank = std::nan("");
    const Case cases[] = {
        {"ed_nXinTiao", QStringLiteral("105"), 105},
        {"ed_nTiWen", QStringLiteral("３６．８"), 36.8},
        {"ed_nXinTiao", QString(), blank},
        {"ed_nXinTiao", QStringLiteral("1O5"), std::nullopt, true},
        {"ed_nXinTiao", QStringLiteral("8O"), std::nullopt, true},
        {"ed_nXinTiao", QStringLiteral("7O"), std::nullopt, true},
        {"ed_nTiWen", QStringLiteral("36.8度"), std::nullopt, true},
        {"ed_nXinTiao", QStringLiteral("abc"), std::nullopt, true},
        {"ed_nXinTiao", QStringLiteral("inf"), std::nullopt, true},
        {"ed_nXinTiao", QStringLiteral("nan"), std::nullopt, true},
        {"ed_nXinTiao", QStringLiteral("1e23"), std::nullopt, true},
        {"ed_nXinTiao", QStringLiteral("-80"), std::nullopt, false},
        {"ed_nTiWen", QStringLiteral("368"), std::nullopt, false},
    };
    for (const Commit how : {Commit::AltS, Commit::SaveButton, Commit::Step, Commit::TabThenSave,
                             Commit::EnterThenSave}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 by %2").arg(c.typed, QString::fromUtf8(nameOf(how))).toStdString());
            auto* w = openOnFirst();
            const bool pulse = QString::fromLatin1(c.box) == u"ed_nXinTiao";
            const char* field = pulse ? "nXinTiao" : "nTiWen";
            const QVariant before = stored(field);
            typeKeys(w, c.box, c.typed);

            const bool leaves = how == Commit::TabThenSave || how == Commit::EnterThenSave;
            // What the user is told, in order.
            QStringList told;
            if (leaves && c.boxRefusesOnLeaving)
                told << QStringLiteral("box");  // the box's own warning, then 保存 stores what it shows again
            if (!c.stores && !(leaves && c.boxRefusesOnLeaving))
                told << QStringLiteral("refusal");
            else if (how != Commit::Step)
                told << kSaved;
            for (int i = 0; i < told.size(); ++i)
                dialogs.expectMessage();
            dialogs.clearLog();
            commit(w, how);

            const QStringList shown = dialogs.messages();
            ASSERT_EQ(shown.size(), told.size()) << shown.join(u'|').toStdString();
            for (int i = 0; i < told.size(); ++i) {
                if (told[i] == kSaved)
                    EXPECT_EQ(shown[i], kSaved);
                else
                    EXPECT_TRUE(shown[i].contains(pulse ? kPulse : kTemperature)) << shown[i].toStdString();
            }
            const QVariant after = stored(field);
            if (!c.stores) {
                EXPECT_EQ(after, before) << "kept, not a part of the text: " << after.toString().toStdString();
            } else if (std::isnan(*c.stores)) {
                EXPECT_TRUE(after.isNull()) << after.toString().toStdString();
            } else {
                EXPECT_DOUBLE_EQ(after.toDouble(), *c.stores);
            }
            if (!c.stores && !(leaves && c.boxRefusesOnLeaving)) {
                EXPECT_EQ(w->session().currentKey(), QStringLiteral("000001")) << "a refused step stays";
                EXPECT_EQ(QApplication::focusWidget(), part<QWidget>(w, c.box)) << "the box to correct";
            }
            closeDropping(w);
        }
    }
}

// A birth date after today (2008-06-01 here) is refused by save and by a
// step; the age shown never goes below 1. (More than 150 years back lies
// before the date editors' first year: CaseRules tests that bound.)
TEST_F(PatientFiguresTest, ABirthDateThatCannotBeTrueIsRefused)
{
    struct Case {
        QDate born;
        bool refused;
        QString age;
    };
    const Case cases[] = {
        {QDate(2030, 1, 1), true, QString()},
        {QDate(2008, 6, 2), true, QString()},
        {QDate(2008, 6, 1), false, QStringLiteral("1")},
    };
    for (const Commit how : {Commit::AltS, Commit::Step}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 by %2").arg(c.born.toString(Qt::ISODate), QString::fromUtf8(nameOf(how))).toStdString());
            auto* w = openOnFirst();
            part<QTabWidget>(w, "pc_Main")->setCurrentIndex(0);
            auto* date = part<platform::DbDateEdit>(w, "de_dBorn");
            date->setFocus();
            date->setDate(c.born);
            EXPECT_EQ(part<QLineEdit>(w, "ed_dBorn")->text(), c.age);
            if (c.refused || how != Commit::Step)
                dialogs.expectMessage();
            dialogs.clearLog();
            commit(w, how);
            if (c.refused) {
                ASSERT_EQ(dialogs.messages().size(), 1);
                EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("出生日期"))) << dialogs.messages().first().toStdString();
                EXPECT_EQ(stored("dBorn").toDate(), QDate(1950, 3, 1));
            } else {
                EXPECT_EQ(stored("dBorn").toDate(), c.born);
            }
            closeDropping(w);
        }
    }
}

// Every date box of the file takes the dates a clerk types, from the starts
// a clerk uses, and refuses with its reason keeping the focus; what is taken
// is saved. The birth date refuses a day after today (2008-06-01 here).
TEST_F(PatientFiguresTest, DateBoxesTakeTypedDatesAndSaveThem)
{
    const char* const boxes[][2] = {{"de_dBorn", "dBorn"},         {"de_dDieTime", "dDieTime"},
                                    {"de_dShouZhi", "dShouZhi"},   {"de_dBingShiJiLu", "dBingShiJiLu"},
                                    {"de_dDate", "dDate"}};
    QList<datetyping::Row> rows;
    for (datetyping::Row row : datetyping::programRows()) {
        if (row.input.date > CaseClock::today()) {
            // The same form twenty years earlier, a date the birth date takes too.
            row.input.keys.replace(0, 3, QStringLiteral("200"));
            row.input.date = row.input.date->addYears(-20);
        }
        rows.append(row);
    }
    rows.append({datetyping::Start::SelectAll,
                 {"after today", QStringLiteral("2030-01-01"), std::nullopt, "晚于今天（2008-06-01），出生日期不能晚于今天"},
                 datetyping::Commit::Enter});
    exec(QStringLiteral("update Patient set lDie=1 where sID='000001'"));  // a date of death is kept
    auto* w = openOnFirst();
    for (const auto& [box, field] : boxes) {
        for (const datetyping::Row& row : rows) {
            const bool birthOnly = row.input.keys == u"2030-01-01";
            if (birthOnly && qstrcmp(box, "de_dBorn") != 0)
                continue;
            SCOPED_TRACE(QStringLiteral("%1: %2 after %3")
                             .arg(QString::fromLatin1(box), row.input.keys, QString::fromLatin1(datetyping::startName(row.start)))
                             .toStdString());
            auto* date = part<platform::DbDateEdit>(w, box);
            part<QTabWidget>(w, "pc_Main")->setCurrentIndex(qstrcmp(box, "de_dDate") == 0 ? 4 : 0);
            const QVariant before = stored(field);
            datetyping::clickInto(*date);
            ASSERT_EQ(QApplication::focusWidget(), date);
            datetyping::typeDate(dialogs, *date, row);
            if (row.input.date) {
                dialogs.expectMessage();  // saved
                QTest::keyClick(QApplication::focusWidget(), 's', Qt::AltModifier);
                EXPECT_EQ(DateTimeOfValue(stored(field)).date(), *row.input.date);
            } else {
                EXPECT_EQ(stored(field), before);
            }
            if (HasFailure())
                return;
        }
    }
    closeDropping(w);
}

// The birth date typed over the old one after Ctrl+A goes in; after a
// refusal the date typed again lands in the birth date, not in the next
// box, and a save stores it.
TEST_F(PatientFiguresTest, BirthDateTypedAgainAfterARefusalLandsInTheBirthDate)
{
    auto* w = openOnFirst();
    part<QTabWidget>(w, "pc_Main")->setCurrentIndex(0);
    auto* date = part<platform::DbDateEdit>(w, "de_dBorn");
    datetyping::clickInto(*date);
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    dialogs.expectMessage();
    datetyping::typeKeys(date, QStringLiteral("1950-02-30"));
    QTest::keyClick(date, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), date);
    datetyping::typeKeys(QApplication::focusWidget(), QStringLiteral("1938-05-14"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_NE(QApplication::focusWidget(), date);
    auto* next = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->text().contains(QStringLiteral("1938")));
    dialogs.expectMessage();  // saved
    QTest::keyClick(QApplication::focusWidget(), 's', Qt::AltModifier);
    EXPECT_EQ(DateTimeOfValue(stored("dBorn")).date(), QDate(1938, 5, 14));
    EXPECT_EQ(part<QLineEdit>(w, "ed_dBorn")->text(), QStringLiteral("71"));
    closeDropping(w);
}

// 舒张压 must lie below 收缩压, and closing with 是 refuses a figure too.
TEST_F(PatientFiguresTest, PressuresAndTheCloseQuestionFollowTheSameRule)
{
    auto* w = openOnFirst();
    typeKeys(w, "ed_nXueYa1", QStringLiteral("120"));
    typeKeys(w, "ed_nXueYa2", QStringLiteral("130"));
    dialogs.expectMessage();
    click(w, "cmp_Save");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("舒张压"))) << dialogs.messages().last().toStdString();
    EXPECT_TRUE(stored("nXueYa1").isNull());

    typeKeys(w, "ed_nXueYa2", QStringLiteral("80"));
    typeKeys(w, "ed_nXinTiao", QStringLiteral("1O5"));
    dialogs.answerMessage(DialogButton::Yes);  // save before closing?
    dialogs.expectMessage();                   // refused
    w->close();
    EXPECT_TRUE(w->isVisible()) << "a refused save keeps the window open";
    EXPECT_TRUE(dialogs.messages().last().contains(kPulse));
    EXPECT_EQ(stored("nXinTiao").toInt(), 72);

    typeKeys(w, "ed_nXinTiao", QStringLiteral("105"));
    dialogs.answerMessage(DialogButton::Yes);
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(stored("nXinTiao").toInt(), 105);
    EXPECT_EQ(stored("nXueYa1").toInt(), 120);
    EXPECT_EQ(stored("nXueYa2").toInt(), 80);
}

/// The characters of `text` the font maps to no outline: a glyph it lists
/// but leaves empty (WenQuanYi Micro Hei's "℃") draws blank, as one it lacks.
QString blankIn(const QFont& font, const QString& text)
{
    const QRawFont raw = QRawFont::fromFont(font);
    QString blank;
    for (const char32_t ch : text.toUcs4()) {
        const QString one = QString::fromUcs4(&ch, 1);
        if (one.trimmed().isEmpty() || ch == U'&')
            continue;
        const QList<quint32> glyphs = raw.glyphIndexesForString(one);
        if (glyphs.size() != 1 || glyphs[0] == 0 || raw.pathForGlyph(glyphs[0]).isEmpty())
            blank += one;
    }
    return blank;
}

TEST_F(PatientFiguresTest, EveryCaptionAndFigureNameDrawsInTheWindowsFont)
{
    auto* w = openOnFirst();
    // The boxes' captions, and the figures' names the messages quote.
    QList<std::pair<QString, QFont>> shown;
    for (auto* label : w->findChildren<QLabel*>())
        shown.append({label->text(), label->font()});
    for (const VitalSign& sign : PatientVitalSigns())
        shown.append({sign.captionText(), w->font()});
    ASSERT_FALSE(shown.isEmpty());
    for (const auto& [text, font] : shown)
        EXPECT_EQ(blankIn(font, text), QString()) << text.toStdString() << " in " << font.family().toStdString();
}

}  // namespace
}  // namespace carewick::test
