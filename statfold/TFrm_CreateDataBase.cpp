/*
 * Runs the dialog that creates a new database through DatabaseCreator. The constructor builds the
 * name, resource, data and log file editors and the buttons, then FormCreate fills them from the
 * base path and the default names. It also locks the data and log editors on the embedded engine.
 * The create button runs cmd_YesClick: after a confirmation, iCreateDataBase gathers the editors
 * into a CreateDatabaseRequest and reports progress in the main window's status bar. On success
 * the new name becomes the main window's default database.
 */
#include "TFrm_CreateDataBase.h"

#include "DatabaseCreator.h"
#include "TFrm_MDI.h"

#include "ButtonEdit.h"
#include "Connection.h"
#include "DialogService.h"
#include "GuardedCommand.h"
#include "KtError.h"
#include "PlainMessage.h"
#include "TDMain.h"
#include "TFrm_BaseMDI.h"
#include "WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace statfold {

namespace {

// Caption and pattern pairs split by "|", which fileFilterFromPairs turns into a dialog filter.
// The data and log editors pass their tag as the filter index, so the order of this list matters.
const QString kSaveFilter = QStringLiteral("M$-SQL数据文件|*.MDF|M$-SQL日志文件|*.LDF|所有文件|*.*");
const QString kOpenFilter = QStringLiteral("所有文件|*.*|资源文件|*.Res|M$-SQL数据文件|*.MDF|M$-SQL日志文件|*.LDF");

}  // namespace

TFrm_CreateDataBase::TFrm_CreateDataBase(QWidget* parent) : framework::TFrm_Base(framework::BaseVersion::V2, parent)
{
    setObjectName(QStringLiteral("Frm_CreateDataBase"));
    setWindowTitle(QStringLiteral("创建数据库"));
    resize(635, 222);
    QFont larger = font();
    larger.setPixelSize(15);
    setFont(larger);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Img_Main"));
    picture->setFixedSize(121, 131);
    // Falls back from the theme's disk icon to its new-document icon; with neither, the label
    // shows no picture.
    picture->setPixmap(QIcon::fromTheme(QStringLiteral("drive-harddisk"), QIcon::fromTheme(QStringLiteral("document-new")))
                           .pixmap(96, 96));
    picture->setAlignment(Qt::AlignCenter);

    txt_DataBase = new QLineEdit(this);
    txt_DataBase->setObjectName(QStringLiteral("txt_DataBase"));
    // The tag tells the shared file handlers which editor called: 0 resource, 1 data, 2 log.
    auto buttonEditor = [this](const char* name, int tag) {
        auto* editor = new platform::ButtonEdit(this);
        editor->setObjectName(QString::fromLatin1(name));
        editor->setTag(tag);
        return editor;
    };
    txt_BackupFile = buttonEditor("txt_BackupFile", 0);
    // Each editor's button runs its handler through framework::RunCommand, not directly.
    txt_BackupFile->setButtonHandler(
        [this](platform::ButtonEdit&, int) { framework::RunCommand([this] { txt_BackupFilePropertiesButtonClick(); }); });
    txt_DataFile = buttonEditor("txt_DataFile", 1);
    txt_LogFile = buttonEditor("txt_LogFile", 2);
    for (platform::ButtonEdit* editor : {txt_DataFile, txt_LogFile})
        editor->setButtonHandler([this](platform::ButtonEdit& e, int) {
            framework::RunCommand([this, &e] { txt_DataFilePropertiesButtonClick(e); });
        });
    chk_KeepData = new QCheckBox(QStringLiteral("创建示例数据库"), this);
    chk_KeepData->setObjectName(QStringLiteral("chk_KeepData"));
    chk_Clip = new QCheckBox(QStringLiteral("脚本剪贴板"), this);
    chk_Clip->setObjectName(QStringLiteral("chk_Clip"));

    auto* yes = new QPushButton(QStringLiteral("&Y创 建"), this);
    yes->setObjectName(QStringLiteral("cmd_Yes"));
    yes->setDefault(true);
    framework::ConnectCommand(yes, &QPushButton::clicked, this, &TFrm_CreateDataBase::cmd_YesClick);
    auto* no = new QPushButton(QStringLiteral("&N返  回"), this);
    no->setObjectName(QStringLiteral("cmd_No"));
    framework::ConnectCommand(no, &QPushButton::clicked, this, [this] { close(); });
    auto* config = new QPushButton(QStringLiteral("&C配 置"), this);
    config->setObjectName(QStringLiteral("cmd_Config"));
    // The configure button is placed in the layout but hidden, and no handler is connected to it.
    config->setVisible(false);

    auto* grid = new QGridLayout;
    // Each label is paired with its editor. Row ends at 4, so the check boxes and buttons take the
    // row after the last editor.
    const std::pair<const char*, QWidget*> rows[] = {{"数据库名称 ：", txt_DataBase},
                                                     {"资 源 文 件：", txt_BackupFile},
                                                     {"数 据 文 件：", txt_DataFile},
                                                     {"日 志 文 件：", txt_LogFile}};
    int row = 0;
    for (const auto& [label, editor] : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
        grid->addWidget(editor, row++, 1);
    }
    auto* checks = new QHBoxLayout;
    checks->addWidget(chk_KeepData);
    checks->addWidget(chk_Clip);
    checks->addStretch();
    checks->addWidget(yes);
    checks->addWidget(no);
    checks->addWidget(config);
    grid->addLayout(checks, row, 0, 1, 2);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture, 0, Qt::AlignTop);
    layout->addLayout(grid, 1);
    // FormCreate runs last because it writes into editors that must already exist.
    FormCreate();
}

void TFrm_CreateDataBase::FormCreate()
{
    // sBasePath is joined without adding a separator. With no main window the paths start at
    // "SysData/".
    const QString dir = (framework::Frm_MDI ? framework::Frm_MDI->sBasePath : QString()) + QStringLiteral("SysData/");
    txt_DataBase->setText(sDataBaseName);
    txt_DataFile->setText(dir + sDataName + QStringLiteral(".MDF"));
    txt_LogFile->setText(dir + sLogName + QStringLiteral(".LDF"));
    txt_BackupFile->setText(dir + QStringLiteral("Backup/") + sBackupName);
    // The embedded engine keeps its databases as files of its own: no data or log file to choose.
    const bool embedded = framework::DMain && framework::DMain->Conn_Main &&
                          DatabaseCreator(*framework::DMain->Conn_Main, QString()).isEmbedded();
    for (platform::ButtonEdit* editor : {txt_DataFile, txt_LogFile}) {
        editor->setReadOnly(embedded);
        editor->setEnabled(!embedded);
    }
}

void TFrm_CreateDataBase::txt_BackupFilePropertiesButtonClick()
{
    platform::FileDialogRequest request;
    request.caption = QStringLiteral("资源文件");
    // The dialog starts from the editor's current text, and an empty result leaves that text
    // unchanged.
    request.folder = txt_BackupFile->text();
    request.filter = platform::fileFilterFromPairs(kOpenFilter);
    const QString file = platform::dialogs().openFile(request);
    if (!file.isEmpty())
        txt_BackupFile->setText(file);
}

void TFrm_CreateDataBase::txt_DataFilePropertiesButtonClick(platform::ButtonEdit& editor)
{
    platform::FileDialogRequest request;
    // Tag 1 is the data file; any other tag, here only 2, gets the log file's caption and suffix.
    request.caption = editor.tag() == 1 ? QStringLiteral("数据文件") : QStringLiteral("日志文件");
    request.filter = platform::fileFilterFromPairs(kSaveFilter);
    request.filterIndex = editor.tag();
    request.defaultSuffix = editor.tag() == 1 ? QStringLiteral("MDF") : QStringLiteral("LDF");
    const QString file = platform::dialogs().saveFile(request);
    if (!file.isEmpty())
        editor.setText(file);
}

void TFrm_CreateDataBase::ShowProgress(const QString& Text)
{
    if (framework::Frm_MDI)
        framework::Frm_MDI->SetStatusText(Text);
}

void TFrm_CreateDataBase::cmd_YesClick()
{
    // Any answer but Yes returns before any work is done.
    if (platform::dialogs().message(QStringLiteral("确实要创建该数据库吗？"), QStringLiteral("确认"),
                                    platform::DialogIcon::Question,
                                    {platform::DialogButton::Yes, platform::DialogButton::No}) !=
        platform::DialogButton::Yes)
        return;
    // iCreateDataBase shows its own error box, so a failure just returns here.
    if (!iCreateDataBase())
        return;
    // The program works on the new (maybe empty) database from now on: say so, here and in the status bar.
    auto* mdi = qobject_cast<TFrm_MDI*>(framework::Frm_MDI);
    if (mdi)
        mdi->ShowDatabaseInUse();
    // databaseInUse is read after creation, so the message names the database now in use.
    platform::dialogs().message(QStringLiteral("创建数据库成功！您可以从“Linkset”修改数据指向此数据库。\r"
                                               "本程序现在已改用新数据库“%1”，直到退出。")
                                    .arg(TFrm_MDI::databaseInUse()),
                                QStringLiteral("OK"), platform::DialogIcon::None, {platform::DialogButton::Ok});
}

bool TFrm_CreateDataBase::iCreateDataBase()
{
    // This status text is replaced by the finished text whatever the outcome.
    ShowProgress(QStringLiteral("正在创建数据库，请少候。。。"));
    bool ok = false;
    try {
        // The wait cursor lives inside the try block, so it is gone before any error box appears.
        const platform::WaitCursor wait;
        if (!framework::DMain || !framework::DMain->Conn_Main)
            throw framework::KtError(QStringLiteral("数据库没有连接。"));
        const QString base = framework::Frm_MDI ? framework::Frm_MDI->sBasePath : QString();
        DatabaseCreator creator(*framework::DMain->Conn_Main, base, [this](const QString& text) { ShowProgress(text); });
        // The statement text reaches the clipboard before create runs, so it is there even when
        // creation fails.
        if (chk_Clip->isChecked())
            QApplication::clipboard()->setText(creator.statementText());
        CreateDatabaseRequest request;
        request.backupFile = txt_BackupFile->text();
        request.dataFile = txt_DataFile->text();
        request.logFile = txt_LogFile->text();
        // Only the name is trimmed; the file paths are passed as typed.
        request.databaseName = txt_DataBase->text().trimmed();
        request.keepSampleData = chk_KeepData->isChecked();
        creator.create(request);
        // The default database changes only when create returns without throwing.
        if (framework::Frm_MDI)
            framework::Frm_MDI->sDefaultDataBase = request.databaseName;
        ok = true;
    } catch (const std::exception& e) {
        // Every std::exception is caught and shown here, so callers only see false. An exception
        // not derived from std::exception passes through.
        framework::ShowPlainMessage(QStringLiteral("[iCreateDataBase]创建数据库出错了！请检查数据库配置！\r") + framework::ErrorText(e));
    }
    ShowProgress(QStringLiteral("创建数据库完毕"));
    return ok;
}

}  // namespace statfold
