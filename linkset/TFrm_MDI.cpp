/*
 * Runs the configuration tool's main window: two ProfilePage tabs, a MIDAS tab and a network tab,
 * with Yes, Test, Ping and Close buttons. At construction every row from ConnectionWindowRows gets
 * a RowEditor, a show/take pair, and m_editors[i] serves the store's row i. On first activation
 * InitData reads the ini, points the connections at the local database's folder and opens the
 * store; InitializeDataView then loads the rows into the editors. Saving takes the editor values
 * back into the store. Closing asks first whenever the store reports edits since the values were
 * shown.
 */
#include "TFrm_MDI.h"

#include "ProgramTitle.h"
#include "ConfigRows.h"
#include "Connection.h"
#include "ConnectionProfile.h"
#include "ConnectionString.h"
#include "DataPublic.h"
#include "Dataset.h"
#include "DialogService.h"
#include "GuardedCommand.h"
#include "ImageList.h"
#include "InstallationPaths.h"
#include "KtCommDataFunction.h"
#include "KtError.h"
#include "ReportedError.h"
#include "Kt_DataFunction.h"
#include "LocalDatabase.h"
#include "Mnemonics.h"
#include "PlainMessage.h"
#include "ProfilePage.h"
#include "TDMain.h"
#include "TFrm_Ping.h"
#include "Variants.h"
#include "WaitCursor.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace linkset {

// The tool's data module (Linkset layout) is the framework's one global.
using framework::DMain;

namespace {

using platform::DialogButton;
using platform::DialogIcon;

// Sent to a profile's own server to list its databases; the embedded engine is listed from files
// instead.
const QString kDatabaseListSql = QStringLiteral("select * from master..sysDataBases ");

/// Shown at the end of a load that failed, unless the failing routine has
/// shown its own message already.
void tellLoadFailure(const std::exception& e, const platform::Connection* local)
{
    if (platform::alreadyReported(e))
        return;
    // With no local connection, the message ends in an empty last part.
    framework::ShowPlainMessage(QStringLiteral("[InitializeDataView]初始化数据出错！\r") + framework::ErrorText(e) + u'\r'
         + (local ? local->connectionString() : QString()));
}

/// A profile's string as its connection uses it: with the server time-out.
void applyProfileString(platform::Connection* connection, const QString& text)
{
    // The connection is closed first, so its next open uses the new string.
    connection->close();
    // Only the connection's copy carries the time-out suffix; the string builtString gives the
    // store is built without it.
    connection->setConnectionString(text + QStringLiteral(";Connect Timeout=%1").arg(TFrm_MDI::kServerTimeoutSeconds));
}

/// Whether a connection's string names the embedded engine.
bool isEmbedded(const platform::Connection& connection)
{
    // Embedded means a provider whose name starts with SQLOLEDB, ignoring case, and whose Data
    // Source or Server value the connection target calls embedded. A string that fails to parse
    // counts as not embedded.
    try {
        const auto cs = platform::ConnectionString::parse(connection.connectionString());
        return cs.value(QStringLiteral("Provider")).startsWith(QLatin1String("SQLOLEDB"), Qt::CaseInsensitive)
            && platform::ConnectionTarget::isEmbeddedSource(cs.valueOf({"Data Source", "Server"}));
    } catch (const std::exception&) {
        return false;
    }
}

// Items are matched by item data with var::equals, not by text. With no match the box has no
// selection (index -1), which the choice editors read as keeping the row's default.
void selectValue(QComboBox* box, const QVariant& value)
{
    for (int i = 0; i < box->count(); ++i) {
        if (platform::var::equals(box->itemData(i), value)) {
            box->setCurrentIndex(i);
            return;
        }
    }
    box->setCurrentIndex(-1);
}

}  // namespace

TFrm_MDI::TFrm_MDI(QWidget* parent, const QString& programFolder, IcmpEcho* echo)
    : TFrm_BaseMDI(parent, programFolder), m_echo(echo)
{
    setObjectName(QStringLiteral("Frm_MDI"));
    setWindowTitle(applicationTitle());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon::fromTheme(QStringLiteral("network-server-database"),
                                   QIcon::fromTheme(QStringLiteral("network-server"))));
    resize(627, 265);
    // The window is centred on the primary screen when there is one; without a screen it stays
    // where Qt places it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("img_Picture"));
    picture->setFixedSize(153, 208);
    picture->setAlignment(Qt::AlignCenter);
    // Drawn, not the theme's picture: rendering the theme's SVG at this
    // size (its engine loaded, a path filled) is a millisecond of every
    // start for a decoration.
    picture->setPixmap(platform::ImageList::glyphPixmap(platform::Glyph::Database, 128));

    m_pcMain = new QTabWidget(this);
    m_pcMain->setObjectName(QStringLiteral("pc_Main"));
    m_pcMain->setUsesScrollButtons(false);
    // Tabs 0 and 1 are the profiles in profile order, which activeProfile relies on.
    for (int profile = 0; profile < 2; ++profile) {
        m_pages[profile] = new ProfilePage(profile, m_pcMain);
        m_pcMain->addTab(m_pages[profile], m_pages[profile]->profileTitle());
    }
    m_pcMain->addTab(buildMidasPage(), QStringLiteral("应用服务器MIDAS"));
    m_pcMain->addTab(buildNetworkPage(), QStringLiteral("公用设置"));

    struct Button {
        const char* name;
        const char* caption;
        void (TFrm_MDI::*handler)();
        const char* errorTitle;  // what a failure of the command is shown under
    };
    const Button buttons[] = {
        {"cmd_Yes", "&Y确 定", &TFrm_MDI::cmd_YesClick, "确认出错！"},
        {"cmd_Test", "&T测试连接", &TFrm_MDI::cmd_TestClick, "测试失败！连接出错！"},
        {"btn_Ping", "测试&Ping", &TFrm_MDI::btn_PingClick, ""},
        {"cmd_Close", "&Q返 回", &TFrm_MDI::cmd_CloseClick, ""},
    };
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    for (const Button& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setAutoDefault(false);
        framework::ConnectCommand(button, &QPushButton::clicked, this, b.handler, QString::fromUtf8(b.errorTitle));
        // Alt+Y saves at once from any editor, as the clerk types into one.
        platform::BindMnemonic(*button, *this);
        buttonRow->addWidget(button);
    }

    auto* body = new QHBoxLayout;
    body->addWidget(picture, 0, Qt::AlignTop);
    body->addWidget(m_pcMain, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttonRow);

    // These are connected here rather than in ProfilePage because refreshing needs this window's
    // queries and connections.
    framework::ConnectCommand(page(0)->refresh, &QToolButton::clicked, this, &TFrm_MDI::cmd_RefreshDBClick);
    framework::ConnectCommand(page(1)->refresh, &QToolButton::clicked, this, &TFrm_MDI::cmd_RefreshDBRemoteClick);

    // The profiles' queries belong to the window; profileQuery attaches their connections later,
    // once the data module exists.
    Qry_Main = new platform::Dataset(this);
    Qry_Main->setObjectName(QStringLiteral("Qry_Main"));
    Qry_Remote = new platform::Dataset(this);
    Qry_Remote->setObjectName(QStringLiteral("Qry_Remote"));

    // bindEditors needs the pages and the network drop-downs built above. FormCreate refills
    // m_netSpeed and m_threadEnable afterwards, which the editors survive because they hold the
    // boxes, not the items.
    bindEditors();
    FormCreate();
}

TFrm_MDI::~TFrm_MDI() = default;

QString TFrm_MDI::applicationTitle()
{
    return QStringLiteral("数据访问配置");
}

QWidget* TFrm_MDI::buildMidasPage()
{
    auto* midas = new QWidget(m_pcMain);
    midas->setObjectName(QStringLiteral("ts_MIDAS"));
    auto* button = new QPushButton(QStringLiteral("设置应用服务器连接[MIDAS AppServer]"), midas);
    button->setObjectName(QStringLiteral("cmd_SetMIDAS"));
    button->setIcon(QIcon::fromTheme(QStringLiteral("preferences-system-network")));
    framework::ConnectCommand(button, &QPushButton::clicked, this, &TFrm_MDI::cmd_SetMIDASClick,
                              QStringLiteral("[SetMIDAS]设置应用服务器连接出错！"));
    auto* layout = new QVBoxLayout(midas);
    layout->addStretch(1);
    layout->addWidget(button, 0, Qt::AlignCenter);
    layout->addStretch(1);
    return midas;
}

QWidget* TFrm_MDI::buildNetworkPage()
{
    auto* network = new QWidget(m_pcMain);
    network->setObjectName(QStringLiteral("ts_Network"));
    auto* grid = new QGridLayout(network);
    auto combo = [&](int row, const char* name, const char* label, const char* hint) {
        auto* box = new QComboBox(network);
        box->setObjectName(QString::fromLatin1(name));
        if (hint)
            box->setToolTip(QString::fromUtf8(hint));
        auto* caption = new QLabel(QString::fromUtf8(label), network);
        caption->setBuddy(box);
        grid->addWidget(caption, row, 0, Qt::AlignRight);
        grid->addWidget(box, row, 1);
        return box;
    };
    m_netTransMode = combo(0, "cbx_NetTransMode", "数据传输模式:",
                           "提示：\n1：如果您的网络速度快，而且很稳定，请选择实时直连\n"
                           "2：如果您的网络不稳定，经常掉线，或者速度很慢，请选择异步交换模式。");
    AddImageComboItem(m_netTransMode, QStringLiteral("Sync"), QStringLiteral("实时直连中心"));
    AddImageComboItem(m_netTransMode, QStringLiteral("ASync"), QStringLiteral("延时异步交换"));
    AddImageComboItem(m_netTransMode, QStringLiteral(" "), QStringLiteral("自动(未设置)"));
    m_programRole = combo(1, "cbx_nProgramRole", "本机运行角色:", nullptr);
    const char* const roles[] = {"数据中心",         "数据中心本地网工作站", "数据中心远程客户", "备用",
                                 "子公司数据中心",   "子公司本地网工作站",   "子公司远程客户",   "备用"};
    // Role values run from 1 to 8, one per text, with the two "备用" entries at 4 and 8.
    for (int role = 1; role <= 8; ++role)
        AddImageComboItem(m_programRole, role, QString::fromUtf8(roles[role - 1]));
    m_netSpeed = combo(2, "cbx_sNetSpeed", "网络速度:", "宽带请使用慢速网络");
    m_threadEnable = combo(3, "cbx_nThreadEnable", "联网多线程:", nullptr);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);
    return network;
}

void TFrm_MDI::AddImageComboItem(QComboBox* items, const QVariant& value, const QString& description)
{
    // The value goes in as the item's data, which selectValue and the choice editors read back;
    // only text and value are added.
    items->addItem(description, value);
}

void TFrm_MDI::FormCreate()
{
    platform::SetProgramTitle(windowTitle());
    m_pcMain->setCurrentIndex(0);
    for (ProfilePage* p : m_pages) {
        for (QLineEdit* editor : {p->server, p->user, p->pass1, p->pass2, p->port})
            editor->clear();
        // On an editable combo, setEditText clears the typed name but keeps the master and temp
        // items.
        p->database->setEditText(QString());
    }
    // The definition's values are stored upper-cased and trimmed.
    for (int i = 0; i < m_netTransMode->count(); ++i)
        m_netTransMode->setItemData(i, m_netTransMode->itemData(i).toString().trimmed().toUpper());
    if (m_netTransMode->count() > 0)
        m_netTransMode->setCurrentIndex(0);
    m_netSpeed->clear();
    AddImageComboItem(m_netSpeed, QString(QLatin1String("")), QStringLiteral("默认"));
    // Stored speeds are compared after upper-casing, so these item values are upper-case.
    AddImageComboItem(m_netSpeed, QStringLiteral("LOW"), QStringLiteral("慢速网络"));
    AddImageComboItem(m_netSpeed, QStringLiteral("HIGH"), QStringLiteral("快速网络"));
    m_netSpeed->setCurrentIndex(0);
    m_threadEnable->clear();
    AddImageComboItem(m_threadEnable, 1, QStringLiteral("启用"));
    AddImageComboItem(m_threadEnable, -1, QStringLiteral("自动"));
    AddImageComboItem(m_threadEnable, 0, QStringLiteral("禁用"));
    // -1 is the automatic setting. It is selected by item data, so the order of the three items
    // does not matter.
    selectValue(m_threadEnable, -1);
}

// --- the rows and their editors -----------------------------------------------------

TFrm_MDI::RowEditor TFrm_MDI::editorFor(const ConfigRow& row)
{
    // Text rows show the stored value as text and give back the editor's text unchanged.
    const auto text = [](QLineEdit* editor) {
        return RowEditor{[editor](const QVariant& v) { editor->setText(platform::var::toText(v)); },
                         [editor] { return QVariant(editor->text()); }};
    };
    const auto flag = [](QCheckBox* box) {
        return RowEditor{[box](const QVariant& v) {
                             // Any non-zero number or the text "true" in any case checks the box,
                             // so 1, -1 and "TRUE" all do; 0 leaves it unchecked.
                             box->setChecked(platform::var::toDouble(v, 0.0) != 0.0
                                             || v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
                         },
                         [box] { return QVariant(box->isChecked()); }};
    };
    // A drop-down with values: the stored value selects its item; with none
    // selected the row keeps its default.
    const auto choice = [&row](QComboBox* box, auto normalise) {
        return RowEditor{[box, normalise](const QVariant& v) { selectValue(box, normalise(v)); },
                         [box, normalise, fallback = row.defaultValue] {
                             // The fallback is the row's default, copied when the editor was built
                             // rather than read at take time.
                             return box->currentIndex() < 0 ? fallback : normalise(box->currentData());
                         }};
    };
    // Numbers are rounded, so a stored 2.6 selects role 3.
    const auto number = [](const QVariant& v) { return QVariant(qRound(platform::var::toDouble(v, 0.0))); };
    const auto upper = [](const QVariant& v) { return QVariant(platform::var::toText(v).toUpper()); };
    // For example, a stored " async " becomes "ASYNC" and selects the second transfer-mode item.
    const auto trimmedUpper = [](const QVariant& v) { return QVariant(platform::var::toText(v).trimmed().toUpper()); };

    // Rows with a negative profile belong to the network page and use no page. The profile cases
    // dereference p, so each profile row needs profile 0 or 1.
    ProfilePage* p = row.profile >= 0 ? page(row.profile) : nullptr;
    switch (row.field) {
    case RowField::Server: return text(p->server);
    case RowField::Port:
        // The port is shown as a whole number (a stored 1433.0 shows "1433") and taken back
        // through PortNumber of the typed text.
        return {[p](const QVariant& v) { p->port->setText(QString::number(qRound64(platform::var::toDouble(v, 0.0)))); },
                [p] { return QVariant(PortNumber(p->port->text())); }};
    case RowField::User: return text(p->user);
    case RowField::Password:
        // The one stored password fills both fields, so they match until the user edits one; only
        // pass1 is taken back.
        return {[p](const QVariant& v) {
                    p->pass1->setText(platform::var::toText(v));
                    p->pass2->setText(platform::var::toText(v));
                },
                [p] { return QVariant(p->pass1->text()); }};
    case RowField::Database:
        return {[p](const QVariant& v) { p->database->setEditText(platform::var::toText(v)); },
                [p] { return QVariant(p->database->currentText()); }};
    case RowField::Encrypt: return flag(p->encrypt);
    case RowField::ConnectionString: {
        const int profile = row.profile;
        // Showing a stored string does not fill the server or user. It applies the string to the
        // profile's connection and sets only the trust box from it. Taking rebuilds the string
        // from the page through builtString, which is why showValues takes once right after
        // showing.
        return {[this, p, profile](const QVariant& v) {
                    const QString stored = platform::var::toText(v);
                    applyProfileString(profileConnection(profile), stored);
                    p->trust->setChecked(IsTrustedConnectionString(stored));
                    p->applyTrust();
                },
                [this, profile] { return QVariant(builtString(profile)); }};
    }
    case RowField::NetTransMode: return choice(m_netTransMode, trimmedUpper);
    case RowField::ProgramRole: return choice(m_programRole, number);
    case RowField::NetSpeed: return choice(m_netSpeed, upper);
    case RowField::ThreadEnable: return choice(m_threadEnable, number);
    }
    return {};
}

void TFrm_MDI::bindEditors()
{
    for (const ConfigRow& row : ConnectionWindowRows())
        m_editors.push_back(editorFor(row));
}

void TFrm_MDI::showValues()
{
    // Requires m_store; the store's value i is handed to editor i.
    for (size_t i = 0; i < m_editors.size(); ++i)
        m_editors[i].show(m_store->value(int(i)));
    // What the editors give back now is the unedited state, whatever form
    // the rows had (a stored string the page rebuilds differently).
    takeValues();
    // The mark follows takeValues, so it covers the values in the form the editors give back.
    m_store->markShown();
}

bool TFrm_MDI::hasUnsavedEdits()
{
    // Before a load there is nothing to lose, so closing goes ahead without a question.
    if (!isLoaded())
        return false;
    try {
        // takeValues throws, for example, when builtString cannot build a profile's string; the
        // catch treats that as an unsaved edit.
        takeValues();
    } catch (const std::exception&) {
        return true;  // what the editors hold cannot be told apart: ask
    }
    return m_store->state() == ConfigStore::State::Edited;
}

void TFrm_MDI::takeValues()
{
    for (size_t i = 0; i < m_editors.size(); ++i)
        m_store->setValue(int(i), m_editors[i].take());
}

// --- start ---------------------------------------------------------------------------

platform::Connection* TFrm_MDI::profileConnection(int profile) const
{
    // This throws when no data module exists yet. Profile 0 is the main connection and any other
    // profile the remote one.
    if (!DMain)
        throw framework::KtError(QStringLiteral("数据模块尚未创建！"));
    return profile == 0 ? DMain->Conn_Main : DMain->Conn_Remote;
}

platform::Dataset* TFrm_MDI::profileQuery(int profile) const
{
    platform::Dataset* query = profile == 0 ? Qry_Main : Qry_Remote;
    // The connection is attached once, on first use, and a query that already has one keeps it.
    if (!query->connection())
        query->setConnection(profileConnection(profile));
    return query;
}

int TFrm_MDI::activeProfile() const
{
    // Tab 0 is the normal profile, and every other tab, including MIDAS and the network page, maps
    // to the remote profile 1.
    return m_pcMain->currentIndex() == 0 ? 0 : 1;
}

void TFrm_MDI::InitData()
{
    TFrm_BaseMDI::InitData();
    if (!DMain)
        throw framework::KtError(QStringLiteral("数据模块尚未创建！"));
    // The profiles' queries work whichever step below fails.
    profileQuery(0);
    profileQuery(1);
    page(1)->applyEditorStyle(DMain->StyleController);
    m_store = std::make_unique<ConfigStore>(DMain->Conn_Local, DMain->Qry_Local);
    try {
        m_store->readIni(sIniFileName, SysConfig);
        // The configured database name may be relative or use "\"; FindSystemFile resolves it
        // beside the program or in its parent folder.
        SysMDBFile = FindSystemFile(SysMDBFile);
        // This replaces the string FormCreate built for sysData.mdb with one for the configured
        // file.
        sLocalConnectionString =
            framework::JetConnectionString(SysMDBFile, framework::JetStringForm::Linkset, SysMDBPass);
        // "." on a profile means the embedded engine beside the local database.
        const QString base = framework::ExtractFilePath(SysMDBFile);
        for (platform::Connection* c : {DMain->Conn_Local, DMain->Conn_Main, DMain->Conn_Remote})
            c->setBasePath(base);
        // The store opens last, after its string and every base path are set; a failure in any
        // step is reported and stops before the load.
        m_store->open(sLocalConnectionString);
    } catch (const std::exception& e) {
        tellLoadFailure(e, DMain->Conn_Local);
        return;
    }
    // This call sits outside the try because InitializeDataView catches and reports its own
    // errors.
    InitializeDataView();
}

bool TFrm_MDI::InitializeDataView()
{
    try {
        // Guards against a call before InitData has created the store.
        if (!m_store)
            throw framework::KtError(ConfigStore::notOpenText());
        m_store->load();
        showValues();
        return true;
    } catch (const std::exception& e) {
        tellLoadFailure(e, DMain ? DMain->Conn_Local : nullptr);
        return false;
    }
}

// --- the profiles ------------------------------------------------------------------

bool TFrm_MDI::CheckInput(int profile)
{
    ProfilePage* p = page(profile);
    // An empty server or user gets "." or "sa" written into the editor itself, so the user sees
    // what will be used.
    if (p->server->text().isEmpty())
        p->server->setText(QStringLiteral("."));
    if (p->user->text().isEmpty())
        p->user->setText(QStringLiteral("sa"));
    // The passwords are compared as typed, so two empty passwords pass.
    if (p->pass1->text() != p->pass2->text()) {
        framework::ShowPlainMessage(p->profileTitle() + QStringLiteral("：两个口令不一致！请确认输入！"));
        return false;
    }
    // A non-empty refusal is the port reader's own wording, shown after the profile title.
    if (const QString refusal = PortReader().read(p->port->text()).refusal; !refusal.isEmpty()) {
        framework::ShowPlainMessage(p->profileTitle() + QStringLiteral("：") + refusal);
        p->port->setFocus(Qt::OtherFocusReason);  // the clerk corrects it there
        p->port->selectAll();
        return false;
    }
    return true;
}

bool TFrm_MDI::BuildConnString(QString& connectionString, bool apply, int profile)
{
    // Out-of-range profiles are pinned: -1 becomes 0 and 5 becomes 1.
    profile = std::clamp(profile, 0, 1);
    QString built;
    try {
        platform::Connection* connection = profileConnection(profile);
        // The input is checked and applied only when apply is set. builtString passes false, so
        // taking the rows neither shows messages nor touches the connection.
        if (apply && !CheckInput(profile))
            return false;
        built = BuildProfileString(page(profile)->input());
        connectionString = built;
        if (apply)
            applyProfileString(connection, built);
        return true;
    } catch (const std::exception& e) {
        // Every failure, including a missing data module, is rethrown with the partly built string
        // and its passwords masked. built is still empty when the failure came before
        // BuildProfileString.
        throw framework::KtError(QStringLiteral("[BuildConnString生成连接脚本出错！]\r") + framework::ErrorText(e)
                                 + u'\r' + platform::ConnectionString::maskPasswords(built));
    }
}

QString TFrm_MDI::builtString(int profile)
{
    QString text;
    if (!BuildConnString(text, false, profile))
        throw framework::KtError(profile == 0 ? QStringLiteral("生成连接脚本字符串出错！")
                                              : QStringLiteral("生成[远程]连接脚本字符串出错！"));
    return text;
}

bool TFrm_MDI::SaveData()
{
    if (!m_store)
        throw framework::KtError(ConfigStore::notLoadedText());
    try {
        // A failed take, such as an unbuildable profile string, stops before anything is written.
        takeValues();
    } catch (const std::exception& e) {
        throw framework::KtError(QStringLiteral("[SaveData]保存配置出错！\r") + framework::ErrorText(e));
    }
    // Errors from save itself propagate unwrapped to the command's error title.
    m_store->save();
    return true;
}

// --- commands ------------------------------------------------------------------------

void TFrm_MDI::cmd_YesClick()
{
    // Without a loaded store there are no rows to save, so a message is shown instead of an error.
    if (!isLoaded()) {
        framework::ShowPlainMessage(ConfigStore::notLoadedText());
        return;
    }
    // Both profiles are checked whichever tab is shown, and the first profile that fails stops the
    // save with its message.
    if (!CheckInput(0) || !CheckInput(1))
        return;
    if (!platform::dialogs().confirm(QStringLiteral("确认要保存此配置吗？"), QStringLiteral("Confirm")))
        return;
    if (SaveData()) {
        platform::dialogs().message(QStringLiteral("保存完毕，点击确定退出"), QStringLiteral("OK->Exit"),
                                    DialogIcon::Information, {DialogButton::Ok});
        // close() still passes through closeEvent and its unsaved-edits check.
        close();
    }
}

void TFrm_MDI::cmd_TestClick()
{
    // The caption names the current tab. It may be MIDAS or the network page, while the profile
    // tested is then the remote one.
    const QString caption = m_pcMain->tabText(m_pcMain->currentIndex());
    if (!platform::dialogs().confirm(
            QStringLiteral("将测试[") + caption + QStringLiteral("]的连接，可能等待时间较长，是否继续？"),
            QStringLiteral("确认继续")))
        return;
    const int profile = activeProfile();
    // The wait cursor is held in an optional so it can be dropped before the success message; on
    // every other path it ends with the function.
    std::optional<platform::WaitCursor> wait(std::in_place);
    platform::Connection* connection = profileConnection(profile);
    // The connection is closed even when the checks below refuse, so a refused test leaves it
    // shut.
    connection->close();
    QString text;
    if (!BuildConnString(text, true, profile))
        return;
    // A failing open throws to the command's error title; if open returns without opening, no
    // message appears.
    if (!connection->isOpen())
        connection->open();
    if (connection->isOpen()) {
        wait.reset();
        platform::dialogs().message(QStringLiteral("测试通过！已经连接到数据库！"), QStringLiteral("OK"),
                                    DialogIcon::Information, {DialogButton::Ok});
    }
}

QStringList TFrm_MDI::databaseNames(platform::Dataset* query)
{
    platform::Connection* connection = query->connection();
    QStringList names;
    if (isEmbedded(*connection)) {
        // The embedded engine's databases are the files of SysData/.
        const QDir folder(framework::ResolveInFolder(connection->basePath(), QStringLiteral("SysData")));
        // SysData/main.db and SysData/test.db, for example, give "main" and "test", sorted by
        // name; only files matching *.db count.
        for (const QString& file : folder.entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name))
            names << file.chopped(3);
        return names;
    }
    if (!connection->isOpen())
        connection->open();
    // The query is closed before its SQL is replaced; each result row contributes its name column.
    query->close();
    query->setSql(kDatabaseListSql);
    query->open();
    for (query->first(); !query->eof(); query->next())
        names << platform::var::toText(query->value(QStringLiteral("name")));
    return names;
}

bool TFrm_MDI::RefreshDatabaseList(platform::Dataset* query, QComboBox* dropDown)
{
    try {
        // Whichever query was passed in, the window's own is used: Qry_Remote maps to profile 1,
        // anything else to profile 0, and its connection is attached if missing.
        query = profileQuery(query == Qry_Remote ? 1 : 0);
        if (!query->connection()->isOpen()) {
            if (!platform::dialogs().confirm(QStringLiteral("尚不知能否连接服务器，确实要刷新吗？"),
                                             QStringLiteral("Confirm")))
                return false;
            QString text;
            // With apply set, BuildConnString checks the input and sets the connection string; a
            // refusal, like a declined question, ends the refresh with false.
            if (!BuildConnString(text, true, activeProfile()))
                return false;
        }
        const platform::WaitCursor wait;
        const QStringList names = databaseNames(query);
        // The remote page's database box gets the names on the remote page, and any other box
        // sends them to the normal page.
        ProfilePage* target = dropDown == page(1)->database ? page(1) : page(0);
        target->setDatabaseNames(names);
        return true;
    } catch (const std::exception& e) {
        // Every failure ends here with a message and false, so nothing reaches the command's error
        // handling.
        framework::ShowPlainMessage(QStringLiteral("刷新数据库出错！\r") + framework::ErrorText(e));
        return false;
    }
}

void TFrm_MDI::cmd_RefreshDBClick()
{
    RefreshDatabaseList(Qry_Main, page(0)->database);
}

void TFrm_MDI::cmd_RefreshDBRemoteClick()
{
    RefreshDatabaseList(Qry_Remote, page(1)->database);
}

void TFrm_MDI::btn_PingClick()
{
    // The server comes from the profile activeProfile picks, so on the MIDAS or network tab the
    // remote server is offered.
    const QString server = page(activeProfile())->server->text();
    auto ping = std::make_unique<TFrm_Ping>(this, m_echo);
    // An empty server or "." leaves the ping dialog's host field as the dialog itself sets it.
    if (!server.isEmpty() && server != QLatin1String("."))
        ping->txt_Svr()->setText(server);
    // The dialog belongs to this method and is destroyed when the modal run returns.
    platform::dialogs().execModal(*ping);
}

void TFrm_MDI::cmd_SetMIDASClick()
{
    if (!m_store)
        throw framework::KtError(ConfigStore::notOpenText());
    // The config and the setup call are initialised from the setup environment before the stored
    // MIDAS settings are read over them.
    framework::_DataConnectionConfig config;
    const framework::_AppEnvironment environment = framework::LinksetSetupEnvironment();
    framework::InitDataConnectionConfig(config, environment);
    framework::_SetupCall call;
    framework::InitSetupCall(call, environment);
    // Without the stored settings the dialog would offer defaults to save over them.
    if (!m_store->readMidas(config.MIDAS))
        return;
    // Both config slots point at the same record.
    call.pConfig1 = &config;
    call.pConfig2 = &config;
    // The settings are written back only when SetupLinkset returns true; a false return leaves the
    // stored settings as they were.
    if (framework::SetupLinkset(&call))
        m_store->writeMidas(config.MIDAS);
}

void TFrm_MDI::cmd_CloseClick()
{
    close();
}

bool TFrm_MDI::FormCloseQuery()
{
    // With nothing loaded or nothing changed, the window closes without asking.
    if (!hasUnsavedEdits())
        return true;
    const platform::LeaveAnswer answer = platform::dialogs().askToLeave(QStringLiteral("配置"));
    if (answer == platform::LeaveAnswer::Save) {
        // The checks of "确 定", without its question: the user has just answered it.
        if (!CheckInput(0) || !CheckInput(1))
            return false;
        // A save that throws makes RunCommand report failure, which keeps the window open.
        return framework::RunCommand([this] { SaveData(); }, QStringLiteral("确认出错！"));
    }
    // Cancel, or any answer other than Save and Discard, keeps the window open.
    return answer == platform::LeaveAnswer::Discard;
}

void TFrm_MDI::closeEvent(QCloseEvent* event)
{
    bool closes = true;
    // An exception inside FormCloseQuery keeps the window open rather than closing it on an error.
    if (!framework::RunCommand([this, &closes] { closes = FormCloseQuery(); }))
        closes = false;
    if (!closes) {
        event->ignore();
        return;
    }
    // Whatever was not saved goes with the window.
    if (m_store)
        framework::RunCommand([this] { m_store->close(); });
    // The base handling runs only when the close goes ahead.
    TFrm_BaseMDI::closeEvent(event);
}

void TFrm_MDI::keyPressEvent(QKeyEvent* event)
{
    // Escape takes the same path as the Close button, including the unsaved-edits question; other
    // keys go to the base.
    if (event->key() == Qt::Key_Escape) {
        framework::RunCommand([this] { cmd_CloseClick(); });
        return;
    }
    TFrm_BaseMDI::keyPressEvent(event);
}

}  // namespace linkset
