// The main window's look-up handler of button editors, against a stand-in
// picker library and without any library.
#include "WindowTestSupport.h"

#include "ButtonEdit.h"
#include "DevProcess.h"
#include "KtCommDataLibrary.h"

#include <memory>

using framework::DMain;
using framework::KtCommDataLibrary;
using framework::TDMain;
using namespace windowtest;

namespace {

// The fixture points the globals that the handler reads at its own main window and server-layout
// data module. The library folder is an empty temporary folder until installStub copies the picker
// into it.
struct LookupDialog : ::testing::Test {
    ScriptedDialogs dialogs;
    Installation inst;
    QTemporaryDir libraryFolder;
    TestMainWindow mdi{BaseVersion::V2, inst.base};
    TDMain dm{TDMain::Layout::Server};
    platform::ButtonEdit editor;

    LookupDialog()
    {
        Frm_MDI = &mdi;
        DMain = &dm;
        KtCommDataLibrary::setFolder(libraryFolder.path());
        editor.setText(QStringLiteral("张三"));
    }
    // Clearing the folder keeps later tests from loading from this deleted temporary folder.
    ~LookupDialog() override { KtCommDataLibrary::setFolder(QString()); }

    void installStub()
    {
        // The copy takes the library's own file name, which is the name the loader looks for.
        ASSERT_TRUE(QFile::copy(QStringLiteral(LOOKUP_PICKER_STUB),
                                libraryFolder.filePath(KtCommDataLibrary::fileName())));
    }
    /// Binds the editor as the work windows do and presses its button.
    void bindAndPress(const QString& table, const QString& filter)
    {
        framework::BindLookupEdit(&editor, table, filter,
                                  [](platform::ButtonEdit& e, int index) { Frm_MDI->ShowLookupDialog(&e, index); });
        // The text and key are reset on each press, so every loop case starts from the same state.
        editor.setText(QStringLiteral("张三"));
        editor.setUserValue(1, QStringLiteral("000001"));
        editor.clickButton();
    }
};

}  // namespace

TEST_F(LookupDialog, APickedRowGivesTheEditorItsKeyAndName)
{
    installStub();
    const struct {
        int tag;
        const char* editorTag;
    } cases[] = {{0, "0"}, {-1, "0"}, {2, "1"}};
    for (const auto& c : cases) {
        editor.setTag(c.tag);
        bindAndPress(QStringLiteral("patient"), QStringLiteral("lDead=0"));
        // The key echoes the request: table, filter, flag, option 0, look-up flag 1, the V2
        // application code, and 1 because a live connection was passed.
        EXPECT_EQ(editor.values().vUserValue1.toString(),
                  QStringLiteral("patient|lDead=0|%1|0|1|Kt_Tundra5Q|1").arg(QLatin1String(c.editorTag)));
        EXPECT_EQ(editor.text(), QStringLiteral("选中的病人"));
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(LookupDialog, ACancelledPickerOrAMissingLibraryChangesNothing)
{
    installStub();
    // The picker refuses the table "cancel", so neither the text nor the key may change, and no
    // message is shown.
    bindAndPress(QStringLiteral("cancel"), QString());
    EXPECT_EQ(editor.text(), QStringLiteral("张三"));
    EXPECT_EQ(editor.values().vUserValue1, QVariant(QStringLiteral("000001")));

    QFile::remove(libraryFolder.filePath(KtCommDataLibrary::fileName()));
    dialogs.expectMessage();
    // With no library file, one error box is shown, and the editor still keeps its text and key.
    bindAndPress(QStringLiteral("Patient"), QString());
    EXPECT_EQ(editor.text(), QStringLiteral("张三"));
    EXPECT_EQ(editor.values().vUserValue1, QVariant(QStringLiteral("000001")));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("选取基础资料本地网络版出错！终止"));
    EXPECT_TRUE(dialogs.shown()[0].details.startsWith(QStringLiteral("[SelectBase]")));
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("SelectBase Error"));
}

TEST_F(LookupDialog, OnlyButtonEditorsAreLookedUp)
{
    installStub();
    QObject notAnEditor;
    // Objects that are not button editors, and nullptr, are ignored without a message.
    mdi.ShowLookupDialog(&notAnEditor, 0);
    mdi.ShowLookupDialog(nullptr, 0);
    EXPECT_TRUE(dialogs.shown().empty());
}
