#include "TFrm_MDI.h"

#include "ConfigRows.h"
#include "Connection.h"
#include "ConnectionProfile.h"
#include "ConnectionString.h"
#include "DataPublic.h"
#include "Dataset.h"
#include "DialogService.h"
#include "InstallationPaths.h"
#include "KtCommDataFunction.h"
#include "KtError.h"
#include "Kt_DataFunction.h"
#include "LocalDatabase.h"
#include "PlainMessage.h"
#include "ProfilePage.h"
#include "TDMain.h"
#include "TFrm_Ping.h"
#include "Variants.h"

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

framework::TDMain* DMain = nullptr;

namespace {

using platform::DialogButton;
using platform::DialogIcon;

const QString kConfigSql = QStringLiteral("Select * From KtConfig ");
const QString kMidasSql = QStringLiteral("select * from ktConfig ");
const QString kDatabaseListSql = QStringLiteral("select * from master..sysDataBases ");

bool ask(const QString& text, const QString& caption)
{
    return platform::dialogs().message(text, caption, DialogIcon::Question, {DialogButton::Yes, DialogButton::No})
        == DialogButton::Yes;
}

/// Every message that may carry a connection string goes out masked.
void tell(const QString& text, const QString& caption = QString())
{
    framework::ShowPlainMessage(text, caption);
}

/// The wait cursor for the length of a scope.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

/// A profile's string as its connection uses it: with the server time-out.
void applyProfileString(platform::Connection* connection, const QString& text)
{
    connection->close();
    connection->setConnectionString(text + QStringLiteral(";Connect Timeout=%1").arg(TFrm_MDI::kServerTimeoutSeconds));
}

/// Whether a connection's string names the embedded engine.
bool isEmbedded(const platform::Connection& connection)
{
    try {
        const auto cs = platform::ConnectionString::parse(connection.connectionString());
        return cs.value(QStringLiteral("Provider")).startsWith(QLatin1String("SQLOLEDB"), Qt::CaseInsensitive)
            && platform::ConnectionTarget::isEmbeddedSource(cs.valueOf({"Data Source", "Server"}));
    } catch (const std::exception&) {
        return false;
    }
}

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
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("img_Picture"));
    picture->setFixedSize(153, 208);
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(QIcon::fromTheme(QStringLiteral("network-server-database"),
                                        QIcon::fromTheme(QStringLiteral("network-server")))
                           .pixmap(128, 128));

    m_pcMain = new QTabWidget(this);
    m_pcMain->setObjectName(QStringLiteral("pc_Main"));
    m_pcMain->setUsesScrollButtons(false);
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
    };
    const Button buttons[] = {
        {"cmd_Yes", "&Y确 定", &TFrm_MDI::cmd_YesClick},
        {"cmd_Test", "&T测试连接", &TFrm_MDI::cmd_TestClick},
        {"btn_Ping", "测试&Ping", &TFrm_MDI::btn_PingClick},
        {"cmd_Close", "&Q返 回", &TFrm_MDI::cmd_CloseClick},
    };
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    for (const Button& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, b.handler);
        buttonRow->addWidget(button);
    }

    auto* body = new QHBoxLayout;
    body->addWidget(picture, 0, Qt::AlignTop);
    body->addWidget(m_pcMain, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttonRow);

    connect(page(0)->refresh, &QToolButton::clicked, this, &TFrm_MDI::cmd_RefreshDBClick);
    connect(page(1)->refresh, &QToolButton::clicked, this, &TFrm_MDI::cmd_RefreshDBRemoteClick);

    Qry_Main = new platform::Dataset(this);
    Qry_Main->setObjectName(QStringLiteral("Qry_Main"));
    Qry_Remote = new platform::Dataset(this);
    Qry_Remote->setObjectName(QStringLiteral("Qry_Remote"));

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
    connect(button, &QPushButton::clicked, this, &TFrm_MDI::cmd_SetMIDASClick);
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
    items->addItem(description, value);
}

void TFrm_MDI::FormCreate()
{
    QApplication::setApplicationDisplayName(windowTitle());
    m_pcMain->setCurrentIndex(0);
    for (ProfilePage* p : m_pages) {
        for (QLineEdit* editor : {p->server, p->user, p->pass1, p->pass2, p->port})
            editor->clear();
        p->database->setEditText(QString());
    }
    // The definition's values are stored upper-cased and trimmed.
    for (int i = 0; i < m_netTransMode->count(); ++i)
        m_netTransMode->setItemData(i, m_netTransMode->itemData(i).toString().trimmed().toUpper());
    if (m_netTransMode->count() > 0)
        m_netTransMode->setCurrentIndex(0);
    m_netSpeed->clear();
    AddImageComboItem(m_netSpeed, QString(QLatin1String("")), QStringLiteral("默认"));
    AddImageComboItem(m_netSpeed, QStringLiteral("LOW"), QStringLiteral("慢速网络"));
    AddImageComboItem(m_netSpeed, QStringLiteral("HIGH"), QStringLiteral("快速网络"));
    m_netSpeed->setCurrentIndex(0);
    m_threadEnable->clear();
    AddImageComboItem(m_threadEnable, 1, QStringLiteral("启用"));
    AddImageComboItem(m_threadEnable, -1, QStringLiteral("自动"));
    AddImageComboItem(m_threadEnable, 0, QStringLiteral("禁用"));
    selectValue(m_threadEnable, -1);
}

platform::Connection* TFrm_MDI::profileConnection(int profile) const
{
    if (!DMain)
        throw framework::KtError(QStringLiteral("数据模块尚未创建！"));
    return profile == 0 ? DMain->Conn_Main : DMain->Conn_Remote;
}

int TFrm_MDI::activeProfile() const
{
    return m_pcMain->currentIndex() == 0 ? 0 : 1;
}

void TFrm_MDI::InitData()
{
    TFrm_BaseMDI::InitData();
    try {
        ReadWriteSysConfigIni(QString(), SysConfig, false);
        SysMDBFile = FindSystemFile(SysMDBFile);
        sLocalConnectionString =
            framework::JetConnectionString(SysMDBFile, framework::JetStringForm::Linkset, SysMDBPass);
        // "." on a profile means the embedded engine beside the local database.
        const QString base = framework::ExtractFilePath(SysMDBFile);
        for (platform::Connection* c : {DMain->Conn_Local, DMain->Conn_Main, DMain->Conn_Remote})
            c->setBasePath(base);
        Qry_Main->setConnection(DMain->Conn_Main);
        Qry_Remote->setConnection(DMain->Conn_Remote);
        DMain->Conn_Local->close();
        DMain->Conn_Local->setConnectionString(sLocalConnectionString);
        DMain->Conn_Local->open();
        InitializeDataView();
    } catch (const std::exception& e) {
        tell(QStringLiteral("[InitializeDataView]初始化数据出错！\r") + framework::ErrorText(e) + u'\r'
             + (DMain ? DMain->Conn_Local->connectionString() : QString()));
    }
}

bool TFrm_MDI::CheckInput(int profile)
{
    ProfilePage* p = page(profile);
    if (p->server->text().isEmpty())
        p->server->setText(QStringLiteral("."));
    if (p->user->text().isEmpty())
        p->user->setText(QStringLiteral("sa"));
    if (p->pass1->text() != p->pass2->text()) {
        tell(p->profileTitle() + QStringLiteral("：两个口令不一致！请确认输入！"));
        return false;
    }
    if (PortNumber(p->port->text()) > kMaxPort) {
        tell(p->profileTitle() + QStringLiteral("：端口号不能大于%1！请确认输入！").arg(kMaxPort));
        return false;
    }
    return true;
}

bool TFrm_MDI::BuildConnString(QString& connectionString, bool apply, int profile)
{
    profile = std::clamp(profile, 0, 1);
    QString built;
    try {
        platform::Connection* connection = profileConnection(profile);
        if (apply && !CheckInput(profile))
            return false;
        built = BuildProfileString(page(profile)->input());
        connectionString = built;
        if (apply)
            applyProfileString(connection, built);
        return true;
    } catch (const std::exception& e) {
        throw framework::KtError(QStringLiteral("[BuildConnString生成连接脚本出错！]\r") + framework::ErrorText(e)
                                 + u'\r' + platform::ConnectionString::maskPasswords(built));
    }
}

void TFrm_MDI::loadRow(const ConfigRow& row, const QVariant& value)
{
    const QString text = platform::var::toText(value);
    if (row.profile >= 0) {
        ProfilePage* p = page(row.profile);
        switch (row.field) {
        case RowField::Server: p->server->setText(text); break;
        case RowField::Port:
            p->port->setText(QString::number(qRound64(platform::var::toDouble(value, 0.0))));
            break;
        case RowField::User: p->user->setText(text); break;
        case RowField::Password:
            p->pass1->setText(text);
            p->pass2->setText(text);
            break;
        case RowField::Database: p->database->setEditText(text); break;
        case RowField::Encrypt: p->encrypt->setChecked(platform::var::toDouble(value, 0.0) != 0.0 || value.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0); break;
        case RowField::ConnectionString:
            applyProfileString(profileConnection(row.profile), text);
            p->trust->setChecked(IsTrustedConnectionString(text));
            p->applyTrust();
            break;
        default: break;
        }
        return;
    }
    switch (row.field) {
    case RowField::NetTransMode: selectValue(m_netTransMode, text.trimmed().toUpper()); break;
    case RowField::NetSpeed: selectValue(m_netSpeed, text.toUpper()); break;
    case RowField::ProgramRole: selectValue(m_programRole, qRound(platform::var::toDouble(value, 0.0))); break;
    case RowField::ThreadEnable: selectValue(m_threadEnable, qRound(platform::var::toDouble(value, 0.0))); break;
    default: break;
    }
}

bool TFrm_MDI::InitializeDataView()
{
    m_loaded = false;
    try {
        platform::Dataset* query = DMain->Qry_Local;
        query->close();
        query->setSql(kConfigSql);
        query->open();
        for (const ConfigRow& row : ConnectionWindowRows())
            loadRow(row, framework::ReadSysConfig(query, row.name, row.type, row.defaultValue, row.created));
        m_loaded = true;
        return true;
    } catch (const std::exception& e) {
        tell(QStringLiteral("[InitializeDataView]初始化数据出错！\r") + framework::ErrorText(e) + u'\r'
             + DMain->Conn_Local->connectionString());
        return false;
    }
}

QVariant TFrm_MDI::rowValue(const ConfigRow& row, const QString& builtString) const
{
    auto selected = [&](QComboBox* box) { return box->currentIndex() < 0 ? row.defaultValue : box->currentData(); };
    if (row.profile >= 0) {
        const ProfilePage* p = page(row.profile);
        switch (row.field) {
        case RowField::Server: return p->server->text();
        case RowField::Port: return PortNumber(p->port->text());
        case RowField::User: return p->user->text();
        case RowField::Password: return p->pass1->text();
        case RowField::Database: return p->database->currentText();
        case RowField::Encrypt: return p->encrypt->isChecked();
        case RowField::ConnectionString: return builtString;
        default: return {};
        }
    }
    switch (row.field) {
    case RowField::NetTransMode: return selected(m_netTransMode);
    case RowField::ProgramRole: return selected(m_programRole);
    case RowField::NetSpeed: return selected(m_netSpeed).toString().trimmed().toUpper();
    case RowField::ThreadEnable: return selected(m_threadEnable);
    default: return {};
    }
}

bool TFrm_MDI::SaveData()
{
    try {
        QString strings[2];
        if (!BuildConnString(strings[0], false, 0))
            throw framework::KtError(QStringLiteral("生成连接脚本字符串出错！"));
        if (!BuildConnString(strings[1], false, 1))
            throw framework::KtError(QStringLiteral("生成[远程]连接脚本字符串出错！"));

        platform::Dataset* query = DMain->Qry_Local;
        query->close();
        query->setSql(kConfigSql);
        query->open();
        try {
            // The eighteen rows describe one configuration: all or none.
            platform::Transaction transaction(*DMain->Conn_Local);
            for (const ConfigRow& row : ConnectionWindowRows()) {
                const QString built = row.profile >= 0 ? strings[row.profile] : QString();
                framework::WriteSysConfig(query, row.name, row.type, rowValue(row, built), 1, false);
            }
            transaction.commit();
        } catch (...) {
            query->close();  // its rows may show writes that were rolled back
            throw;
        }
        return true;
    } catch (const std::exception& e) {
        throw framework::KtError(QStringLiteral("[SaveData]保存配置出错！\r") + framework::ErrorText(e));
    }
}

void TFrm_MDI::cmd_YesClick()
{
    try {
        if (!m_loaded) {
            tell(QStringLiteral("配置没有读取成功，不能保存！请检查本地数据库后重新打开本程序。"));
            return;
        }
        if (!CheckInput(0) || !CheckInput(1))
            return;
        if (!ask(QStringLiteral("确认要保存此配置吗？"), QStringLiteral("Confirm")))
            return;
        if (SaveData()) {
            platform::dialogs().message(QStringLiteral("保存完毕，点击确定退出"), QStringLiteral("OK->Exit"),
                                        DialogIcon::Information, {DialogButton::Ok});
            close();
        }
    } catch (const std::exception& e) {
        tell(QStringLiteral("确认出错！\r") + framework::ErrorText(e));
    }
}

void TFrm_MDI::cmd_TestClick()
{
    const QString caption = m_pcMain->tabText(m_pcMain->currentIndex());
    if (!ask(QStringLiteral("将测试[") + caption + QStringLiteral("]的连接，可能等待时间较长，是否继续？"),
             QStringLiteral("确认继续")))
        return;
    const int profile = activeProfile();
    try {
        std::optional<WaitCursor> wait(std::in_place);
        platform::Connection* connection = profileConnection(profile);
        connection->close();
        QString text;
        if (!BuildConnString(text, true, profile))
            return;
        if (!connection->isOpen())
            connection->open();
        if (connection->isOpen()) {
            wait.reset();
            platform::dialogs().message(QStringLiteral("测试通过！已经连接到数据库！"), QStringLiteral("OK"),
                                        DialogIcon::Information, {DialogButton::Ok});
        }
    } catch (const std::exception& e) {
        tell(QStringLiteral("测试失败！连接出错！\r") + framework::ErrorText(e));
    }
}

QStringList TFrm_MDI::databaseNames(platform::Dataset* query)
{
    platform::Connection* connection = query->connection();
    QStringList names;
    if (isEmbedded(*connection)) {
        // The embedded engine's databases are the files of SysData/.
        const QDir folder(framework::ResolveInFolder(connection->basePath(), QStringLiteral("SysData")));
        for (const QString& file : folder.entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name))
            names << file.chopped(3);
        return names;
    }
    if (!connection->isOpen())
        connection->open();
    query->close();
    query->setSql(kDatabaseListSql);
    query->open();
    for (query->first(); !query->eof(); query->next())
        names << platform::var::toText(query->value(QStringLiteral("name")));
    return names;
}

bool TFrm_MDI::RefreshDatabaseList(platform::Dataset* query, QComboBox* dropDown)
{
    if (!query)
        query = Qry_Main;
    try {
        if (!query->connection()->isOpen()) {
            if (!ask(QStringLiteral("尚不知能否连接服务器，确实要刷新吗？"), QStringLiteral("Confirm")))
                return false;
            QString text;
            if (!BuildConnString(text, true, activeProfile()))
                return false;
        }
        const WaitCursor wait;
        const QStringList names = databaseNames(query);
        ProfilePage* target = dropDown == page(1)->database ? page(1) : page(0);
        target->setDatabaseNames(names);
        return true;
    } catch (const std::exception& e) {
        tell(QStringLiteral("刷新数据库出错！\r") + framework::ErrorText(e));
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
    const QString server = page(activeProfile())->server->text();
    auto* ping = new TFrm_Ping(this, m_echo);
    if (!server.isEmpty() && server != QLatin1String("."))
        ping->txt_Svr()->setText(server);
    platform::dialogs().execModal(*ping);
    delete ping;
}

void TFrm_MDI::cmd_SetMIDASClick()
{
    try {
        framework::_DataConnectionConfig config;
        DMain->Qry_Local->close();
        DMain->Qry_Local->setSql(kMidasSql);
        const framework::_AppEnvironment environment = framework::LinksetSetupEnvironment();
        framework::InitDataConnectionConfig(config, environment);
        framework::_SetupCall call;
        framework::InitSetupCall(call, environment);
        // Without the stored settings the dialog would offer defaults to save over them.
        if (!framework::ReadSysMIDASConfig(DMain->Qry_Local, config.MIDAS, QString()))
            return;
        call.pConfig1 = &config;
        call.pConfig2 = &config;
        if (framework::SetupLinkset(&call))
            framework::WriteSysMIDASConfig(DMain->Qry_Local, config.MIDAS, QString());
    } catch (const std::exception& e) {
        tell(QStringLiteral("[SetMIDAS]设置应用服务器连接出错！\r") + framework::ErrorText(e));
    }
}

void TFrm_MDI::cmd_CloseClick()
{
    close();
}

void TFrm_MDI::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        cmd_CloseClick();
        return;
    }
    TFrm_BaseMDI::keyPressEvent(event);
}

}  // namespace linkset
