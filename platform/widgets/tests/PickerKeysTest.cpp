// Every look-up editor opens its picker from the keyboard: F4 and Alt+Down
// always, Enter only when the box is empty or takes its text only through
// the picker; a read-only box opens nothing, and Enter then moves on.
#include "WidgetTestSupport.h"

#include "DbButtonEdit.h"
#include "DbLookupComboBox.h"
#include "EnterKeyFocus.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace platform;
using widgettest::WidgetTest;

namespace {

enum class State { Empty, Value, PickerOnly, ReadOnly };
enum class Kind { ButtonEdit, DbButtonEdit, DbLookupComboBox };

const char* name(State s)
{
    switch (s) {
    case State::Empty: return "empty";
    case State::Value: return "holding a value";
    case State::PickerOnly: return "picker only";
    case State::ReadOnly: return "read-only";
    }
    return "";
}

const char* name(Kind k)
{
    switch (k) {
    case Kind::ButtonEdit: return "ButtonEdit";
    case Kind::DbButtonEdit: return "DbButtonEdit";
    case Kind::DbLookupComboBox: return "DbLookupComboBox";
    }
    return "";
}

struct PickerKeysTest : WidgetTest {
    platform::Dataset types{&db.conn};
    std::unique_ptr<QWidget> window;
    QWidget* editor = nullptr;
    QLineEdit* next = nullptr;
    int opened = 0;

    PickerKeysTest()
    {
        types.setSql(QStringLiteral("select * from Types order by sID"));
        types.open();
    }

    /// A window with the editor of the kind in the state, then a plain
    /// editor; Enter moves the focus as in every data window.
    void build(Kind kind, State state)
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        opened = 0;
        // Rows of Items: 00001 has a type and a remark, 00003 has neither that counts.
        items.locate(QStringLiteral("sID"), state == State::Empty ? QStringLiteral("00003") : QStringLiteral("00001"));
        if (state == State::ReadOnly)
            items.setReadOnly(true);
        switch (kind) {
        case Kind::ButtonEdit: {
            auto* e = new ButtonEdit(window.get());
            e->setButtonHandler([this](ButtonEdit&, int) { ++opened; });
            if (state != State::Empty)
                e->setText(QStringLiteral("甲"));
            if (state == State::PickerOnly)
                e->setReadOnly(true);
            if (state == State::ReadOnly)
                e->buttonAction(0)->setEnabled(false);
            editor = e;
            break;
        }
        case Kind::DbButtonEdit: {
            auto* e = new DbButtonEdit(window.get());
            e->setButtonHandler([this](ButtonEdit&, int) { ++opened; });
            e->bind(&items, QStringLiteral("sComment"));
            if (state == State::PickerOnly)
                e->setReadOnly(true);
            editor = e;
            break;
        }
        case Kind::DbLookupComboBox: {
            auto* e = new DbLookupComboBox(window.get());
            e->setListSource(&types, QStringLiteral("sID"), {QStringLiteral("sName")});
            e->bind(&items, QStringLiteral("sType"));
            editor = e;
            break;
        }
        }
        next = new QLineEdit(window.get());
        layout->addWidget(editor);
        layout->addWidget(next);
        EnterKeyFocus::install(window.get());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        editor->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), editor);
    }

    /// Whether the picker opened (a popup list is closed again).
    bool pickerOpened()
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const bool shown = combo->view()->isVisible();
            combo->hidePopup();
            return shown;
        }
        return opened > 0;
    }
};

}  // namespace

TEST_F(PickerKeysTest, KeysOpenThePickerByState)
{
    struct Key {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key keys[] = {{"F4", Qt::Key_F4, Qt::NoModifier},
                        {"Alt+Down", Qt::Key_Down, Qt::AltModifier},
                        {"Enter", Qt::Key_Return, Qt::NoModifier}};
    for (Kind kind : {Kind::ButtonEdit, Kind::DbButtonEdit, Kind::DbLookupComboBox}) {
        for (State state : {State::Empty, State::Value, State::PickerOnly, State::ReadOnly}) {
            // A list box always takes its value only from its list: that is its empty state's rule.
            if (kind == Kind::DbLookupComboBox && state == State::PickerOnly)
                continue;
            for (const Key& key : keys) {
                SCOPED_TRACE(testing::Message() << name(kind) << ", " << name(state) << ", " << key.name);
                items.setReadOnly(false);
                build(kind, state);
                if (HasFatalFailure())
                    return;
                const bool enter = key.key == Qt::Key_Return;
                // DbButtonEdit's setReadOnly is the window's read-only: nothing opens.
                const bool locked = state == State::ReadOnly || (kind == Kind::DbButtonEdit && state == State::PickerOnly);
                const bool expected = !locked && (!enter || state != State::Value);
                QTest::keyClick(QApplication::focusWidget(), key.key, key.modifiers);
                EXPECT_EQ(pickerOpened(), expected);
                if (enter && !expected) {
                    EXPECT_EQ(QApplication::focusWidget(), next) << "Enter moves on";
                }
                if (!enter) {
                    EXPECT_EQ(QApplication::focusWidget(), editor) << "the focus stays";
                }
            }
        }
    }
    items.setReadOnly(false);
}
