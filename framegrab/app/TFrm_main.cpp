#include "TFrm_main.h"

#include "DialogService.h"
#include "IniFile.h"
#include "Kt_Class.h"
#include "Kt_DataFunction.h"
#include "LocalDatabase.h"
#include "OleObjectView.h"
#include "ProgramLauncher.h"
#include "StartupNotice.h"
#include "Report.h"
#include "TFrm_bill.h"
#include "TMyShape.h"
#include "VideoSources.h"

#include "Connection.h"
#include "Dataset.h"

#include <QAction>
#include <QBuffer>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace framegrab {

namespace {

const QString kSection = QStringLiteral("拍照设置");
const QString kKeyPrintSheet = QStringLiteral("自动打印拍照单");
const QString kKeyPrint2 = QStringLiteral("自动打印格式2");
const QString kKeyDevice = QStringLiteral("拍照设备");
const QString kSheetA4 = QStringLiteral("拍照单据A4.rmf");
const QString kSheet2 = QStringLiteral("拍照格式2.rmf");
const QString kConfigSql = QStringLiteral("select * from config where sID='sysconfig'");
const QString kRecordSql = QStringLiteral("select * from VidioBill where sID = :sID");
constexpr int kStillWidth = 320;
constexpr int kStillHeight = 240;
constexpr int kPictureLeft = 5;
constexpr int kPictureTop = 6;

QLabel* pictureLabel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setScaledContents(true);
    label->setStyleSheet(QStringLiteral("background: black"));
    return label;
}

QByteArray bmpBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
    return bytes;
}

}  // namespace

TFrm_main::TFrm_main(Environment environment, QWidget* parent)
    : QMainWindow(parent), m_env(std::move(environment)), m_files(m_env.programFolder)
{
    setObjectName(QStringLiteral("Frm_main"));
    setWindowTitle(QStringLiteral("图像采集"));
    if (!m_env.sources)
        m_env.sources = &platform::video::VideoSources::system();
    if (!m_env.launcher)
        m_env.launcher = &platform::ProgramLauncher::system();
    if (!m_env.clock)
        m_env.clock = [] { return QDateTime::currentDateTime(); };
    con_main = new platform::Connection(this);
    con_main->setObjectName(QStringLiteral("con_main"));
    qry_main = new platform::Dataset(con_main, this);
    qry_main->setObjectName(QStringLiteral("qry_main"));
    qry_R = new platform::Dataset(con_main, this);
    qry_R->setObjectName(QStringLiteral("qry_R"));
    rpt_main = new platform::report::Report(this);
    rpt_main->setObjectName(QStringLiteral("rpt_main"));
    rpt_main->setDataset(QStringLiteral("rdt_main"), qry_main);
    rpt_main->setVariableHandler([this](const QString& name) { return rpt_mainGetValue(name); });
    // Templates may show a stored OLE object (a picture marked OLE): it takes our loader.
    rpt_main->setOleObjectDecoder(framegrab::oleBlobDecoder());
    buildComponents();
    buildMenus();
    FormCreate();
}

TFrm_main::~TFrm_main()
{
    if (m_running)
        m_running->stop();
}

void TFrm_main::buildComponents()
{
    auto* client = new QWidget(this);
    client->setFixedSize(606, 287);
    setCentralWidget(client);
    img_main = pictureLabel(client, "img_main", {kPictureLeft, kPictureTop, kStillWidth, kStillHeight});
    img_save = pictureLabel(client, "img_save", {79, kPictureTop, TMyShape::kWidth, TMyShape::kHeight});
    VideoWindow = pictureLabel(client, "VideoWindow", {kPictureLeft, kPictureTop, kStillWidth, kStillHeight});

    auto* group = new QGroupBox(QStringLiteral("录入信息"), client);
    group->setGeometry(335, 6, 265, 130);
    const auto editor = [group](const char* name, const QString& caption, int top) {
        auto* label = new QLabel(caption, group);
        label->setGeometry(10, top, 60, 24);
        auto* edit = new QLineEdit(group);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setGeometry(75, top, 180, 24);
        edit->setStyleSheet(QStringLiteral("QLineEdit:focus { background: lime; }"));
        return edit;
    };
    txt_sID = editor("txt_sID", QStringLiteral("病例编号"), 24);
    txt_shospital = editor("txt_shospital", QStringLiteral("住院编号"), 58);
    txt_sHandler = editor("txt_sHandler", QStringLiteral("检验医师"), 92);

    const auto button = [client](const char* name, const QString& caption, int index) {
        auto* b = new QPushButton(caption, client);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(335 + (index % 3) * 90, 150 + (index / 3) * 40, 80, 30);
        return b;
    };
    btn_New = button("btn_New", QStringLiteral("新单"), 0);
    btn_Run = button("btn_Run", QStringLiteral("拍照"), 1);
    btn_ReWork = button("btn_ReWork", QStringLiteral("重拍"), 2);
    btn_Save = button("btn_Save", QStringLiteral("保存"), 3);
    btn_Print = button("btn_Print", QStringLiteral("打印"), 4);
    btn_del = button("btn_del", QStringLiteral("删除"), 5);
    connect(btn_New, &QPushButton::clicked, this, &TFrm_main::btn_NewClick);
    connect(btn_Run, &QPushButton::clicked, this, &TFrm_main::btn_RunClick);
    connect(btn_ReWork, &QPushButton::clicked, this, &TFrm_main::btn_ReWorkClick);
    connect(btn_Save, &QPushButton::clicked, this, &TFrm_main::btn_SaveClick);
    connect(btn_Print, &QPushButton::clicked, this, &TFrm_main::btn_PrintClick);
    connect(btn_del, &QPushButton::clicked, this, &TFrm_main::btn_delClick);

    auto* credit = new QLabel(QStringLiteral("图像采集：拍照、裁剪、保存并打印检查图像"), this);
    credit->setFixedWidth(310);
    statusBar()->addWidget(credit);
    auto* second = new QLabel(this);
    second->setFixedWidth(50);
    statusBar()->addWidget(second);
    statusBar()->setSizeGripEnabled(false);
}

void TFrm_main::buildMenus()
{
    const auto item = [this](QMenu* menu, const char* name, const QString& caption, bool checkable,
                             void (TFrm_main::*handler)()) {
        auto* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(checkable);
        if (handler)
            connect(action, &QAction::triggered, this, handler);
        return action;
    };
    mnu_Device = menuBar()->addMenu(QStringLiteral("设备"));
    mnu_Device->setObjectName(QStringLiteral("mnu_Device"));
    QMenu* settings = menuBar()->addMenu(QStringLiteral("设置"));
    mm_print = item(settings, "mm_print", QStringLiteral("保存后立刻打印"), true, nullptr);
    mm_pre = item(settings, "mm_pre", QStringLiteral("打印预览"), true, nullptr);
    mm_AutoAdd = item(settings, "mm_AutoAdd", QStringLiteral("打印后自动新增"), true, nullptr);
    settings->addSeparator();
    mnu_Sys_PrintVideo = item(settings, "mnu_Sys_PrintVideo", QStringLiteral("默认打印病历1"), true,
                              &TFrm_main::mnu_Sys_PrintVideoClick);
    mnu_Sys_Print2 = item(settings, "mnu_Sys_Print2", QStringLiteral("自动打印格式2"), true,
                          &TFrm_main::mnu_Sys_Print2Click);
    mm_print->setChecked(true);
    mm_pre->setChecked(true);
    for (QAction* a : {mm_print, mm_pre})
        connect(a, &QAction::triggered, this, [this] { m_settingsChanged = true; });

    mm_find = menuBar()->addAction(QStringLiteral("查找"));
    mm_find->setObjectName(QStringLiteral("mm_find"));
    mm_find->setShortcut(Qt::Key_F11);
    connect(mm_find, &QAction::triggered, this, &TFrm_main::mm_findClick);
    mm_bill = menuBar()->addAction(QStringLiteral("流水"));
    mm_bill->setObjectName(QStringLiteral("mm_bill"));
    mm_bill->setShortcut(Qt::Key_F4);
    connect(mm_bill, &QAction::triggered, this, &TFrm_main::mm_billClick);
    QMenu* dataMenu = menuBar()->addMenu(QStringLiteral("数据管理"));
    N6 = item(dataMenu, "N6", QStringLiteral("清理数据"), false, &TFrm_main::N6Click);
    N7 = item(dataMenu, "N7", QStringLiteral("备份数据"), false, &TFrm_main::N7Click);
    QMenu* about = menuBar()->addMenu(QStringLiteral("关于..."));
    N3 = item(about, "N3", QStringLiteral("帮助"), false, &TFrm_main::N3Click);
    N4 = item(about, "N4", QStringLiteral("关于澄川"), false, &TFrm_main::N4Click);

    auto* escape = new QAction(this);
    escape->setObjectName(QStringLiteral("act_Close"));
    escape->setShortcut(Qt::Key_Escape);
    connect(escape, &QAction::triggered, this, &QWidget::close);
    addAction(escape);
    for (QAction* a : {mm_find, mm_bill})
        addAction(a);
    setDataCommandsEnabled(false);
}

void TFrm_main::FormCreate()
{
    try {
        m_ini = std::make_unique<platform::IniFile>(m_files.iniFile());
        m_devices = m_env.sources->list();
        for (int i = 0; i < int(m_devices.size()); ++i) {
            QAction* a = mnu_Device->addAction(m_devices[std::size_t(i)]->name());
            a->setObjectName(QStringLiteral("mnu_Device_%1").arg(i));
            a->setCheckable(true);
            connect(a, &QAction::triggered, this, [this, i] { onSelectDevice(i); });
            m_deviceItems.push_back(a);
        }
        mnu_Sys_PrintVideo->setChecked(iniFlag(kKeyPrintSheet));
        mnu_Sys_Print2->setChecked(iniFlag(kKeyPrint2));
        bool ok = false;
        const int stored = m_ini->readText(kSection, kKeyDevice).value_or(QStringLiteral("-1")).trimmed().toInt(&ok);
        if (ok && stored >= 0 && stored < int(m_deviceItems.size()))
            m_deviceItems[std::size_t(stored)]->trigger();
        m_settingsChanged = false;
        shape = new TMyShape(centralWidget());
        shape->setObjectName(QStringLiteral("shape"));
        shape->move(79, kPictureTop);
        shape->show();
        shape->raise();
        setView(View::Live);
    } catch (const std::exception& e) {
        platform::dialogs().error(QStringLiteral("初始化出错！\r") + QString::fromStdString(e.what()));
    }
}

void TFrm_main::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_firstActivation)
        QTimer::singleShot(0, this, &TFrm_main::FormActivate);
}

void TFrm_main::FormActivate()
{
    // Runs once: a failure is shown once and leaves the data commands off,
    // rather than trying (and failing) at every activation.
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    OpenData();
    framework::MainWindowStarted();
}

void TFrm_main::OpenData()
{
    try {
        m_files.BuildNewData();
    } catch (const PhotoFileError& e) {
        platform::dialogs().error(QStringLiteral("[BuildNewData]出错") + e.message());
        return;
    }
    try {
        con_main->close();
        con_main->setConnectionString(framework::JetConnectionString(m_files.database(), framework::JetStringForm::MainV2));
        con_main->open();
        qry_R->setSql(kConfigSql);
        qry_R->setUpdateTable(QStringLiteral("config"));
        qry_R->setKeyFields({QStringLiteral("sID")});
        qry_R->open();
        const auto flag = [this](const char* field) {
            const QVariant v = qry_R->isEmpty() ? QVariant() : qry_R->value(QString::fromLatin1(field));
            return !v.isValid() || v.isNull() || v.toBool();
        };
        mm_print->setChecked(flag("lAutoPrint"));
        mm_pre->setChecked(flag("lPreview"));
        qry_R->close();
        m_dataReady = true;
        setDataCommandsEnabled(true);
        LoadDate(QString());
    } catch (const std::exception& e) {
        platform::dialogs().error(QStringLiteral("打开数据库出错！\r") + QString::fromStdString(e.what()));
    }
}

void TFrm_main::setDataCommandsEnabled(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{btn_New, btn_Save, btn_Print, btn_del})
        w->setEnabled(enabled);
    for (QAction* a : {mm_find, mm_bill, N6, N7})
        a->setEnabled(enabled);
}

bool TFrm_main::iniFlag(const QString& key) const
{
    const QString v = m_ini->readText(kSection, key).value_or(QString()).trimmed();
    return v == QStringLiteral("1") || v.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

void TFrm_main::writeIni(const QString& key, const QString& value) { m_ini->writeText(kSection, key, value); }

platform::video::VideoSource* TFrm_main::device(int index) const
{
    return index >= 0 && index < int(m_devices.size()) ? m_devices[std::size_t(index)].get() : nullptr;
}

void TFrm_main::onSelectDevice(int index)
{
    try {
        if (m_running) {
            disconnect(m_running, nullptr, this, nullptr);
            m_running->stop();
            m_running = nullptr;
        }
        platform::video::VideoSource* source = device(index);
        QString error;
        if (!source->start(&error))
            throw std::runtime_error(error.toStdString());
        m_running = source;
        connect(source, &platform::video::VideoSource::frameArrived, this, &TFrm_main::showFrame);
        showFrame();
        writeIni(kKeyDevice, QString::number(index));
    } catch (const std::exception& e) {
        platform::dialogs().error(QStringLiteral("[onSelectDevice]选择设备出错！\r") + QString::fromStdString(e.what()));
    }
}

void TFrm_main::showFrame()
{
    if (m_running && !m_running->latestFrame().isNull())
        VideoWindow->setPixmap(QPixmap::fromImage(m_running->latestFrame()));
}

void TFrm_main::setView(View view)
{
    m_view = view;
    VideoWindow->setVisible(view == View::Live);
    img_main->setVisible(view != View::Saved);
    img_save->setVisible(view == View::Saved);
    if (shape) {
        shape->setVisible(view == View::Still);
        shape->raise();
    }
    if (view == View::Live)
        VideoWindow->raise();
}

void TFrm_main::btn_RunClick()
{
    if (m_deviceItems.empty() || !VideoWindow->isVisible() || !m_running)
        return;
    try {
        const QImage frame = m_running->latestFrame();
        if (frame.isNull())
            return;
        m_still = frame.scaled(kStillWidth, kStillHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_RGB888);
        img_main->setPixmap(QPixmap::fromImage(m_still));
        setView(View::Still);
    } catch (const std::exception& e) {
        platform::dialogs().error(QStringLiteral("[RunWork]出错") + QString::fromStdString(e.what()));
    }
}

void TFrm_main::btn_ReWorkClick() { setView(View::Live); }

bool TFrm_main::LoadDate(const QString& caseNumber)
{
    try {
        openRecord(caseNumber);
        txt_sID->setText(framework::GetFieldValue(qry_main, QStringLiteral("sID"), QString()).toString());
        txt_shospital->setText(framework::GetFieldValue(qry_main, QStringLiteral("shospital"), QString()).toString());
        txt_sHandler->setText(framework::GetFieldValue(qry_main, QStringLiteral("sHandler"), QString()).toString());
        const QByteArray picture = framework::GetFieldValue(qry_main, QStringLiteral("opicture"), QByteArray()).toByteArray();
        const QImage image = QImage::fromData(picture);
        img_save->setPixmap(QPixmap::fromImage(image));
        setView(picture.isEmpty() ? View::Live : View::Saved);
        return true;
    } catch (const std::exception& e) {
        platform::dialogs().error(QStringLiteral("[LoadDate]出错") + QString::fromStdString(e.what()));
        return false;
    }
}

void TFrm_main::openRecord(const QString& caseNumber)
{
    // An empty number finds no row, so the editors come up empty.
    qry_main->close();
    qry_main->setSql(caseNumber.isEmpty() ? kRecordSql + QStringLiteral(" and 1=0") : kRecordSql);
    qry_main->setUpdateTable(QStringLiteral("VidioBill"));
    qry_main->setKeyFields({QStringLiteral("sID")});
    qry_main->setParam(QStringLiteral("sID"), caseNumber);
    qry_main->open();
}

void TFrm_main::writePictureFile(const QByteArray& picture) const
{
    // An empty picture leaves no file, so a sheet shows no stale photo.
    QFile::remove(m_files.pictureFile());
    if (picture.isEmpty())
        return;
    QFile file(m_files.pictureFile());
    if (!file.open(QIODevice::WriteOnly) || file.write(picture) != picture.size())
        throw std::runtime_error(QStringLiteral("无法写入图片文件%1").arg(file.fileName()).toStdString());
}

void TFrm_main::btn_NewClick()
{
    LoadDate(QString());
    m_still = QImage();
    img_main->clear();
    setView(View::Live);
}

void TFrm_main::btn_SaveClick()
{
    if (txt_sID->text().isEmpty())
        txt_sID->setText(framework::NewGUIDString());
    if (txt_sID->text().isEmpty()) {
        platform::dialogs().error(QStringLiteral("病例编号不能为空"));
        return;
    }
    if (!SaveData(txt_sID->text()))
        return;
    if (!img_save->pixmap().isNull())
        setView(View::Saved);
    else if (shape)
        shape->hide();
    if (mm_print->isChecked())
        btn_PrintClick();
    else
        platform::dialogs().information(QStringLiteral("保存完成"));
}

bool TFrm_main::SaveData(const QString& caseNumber)
{
    try {
        // Only a photo taken for this record replaces the stored one: a record
        // loaded and saved untouched keeps its picture.
        const bool newPhoto = m_view == View::Still && !m_still.isNull();
        QByteArray picture;
        if (newPhoto) {
            const QImage crop = m_still.copy(shape->x() - kPictureLeft, 0, TMyShape::kWidth, TMyShape::kHeight);
            picture = bmpBytes(crop);
            writePictureFile(picture);
            img_save->setPixmap(QPixmap::fromImage(crop));
        }
        openRecord(caseNumber);
        if (qry_main->isEmpty())
            qry_main->append();
        else
            qry_main->edit();
        framework::SetFieldValue(qry_main, QStringLiteral("sID"), caseNumber);
        framework::SetFieldValue(qry_main, QStringLiteral("shospital"), txt_shospital->text());
        framework::SetFieldValue(qry_main, QStringLiteral("sHandler"), txt_sHandler->text());
        if (newPhoto)
            framework::SetFieldValue(qry_main, QStringLiteral("oPicture"), picture);
        qry_main->post();
        return true;
    } catch (const std::exception& e) {
        if (qry_main->isOpen())
            qry_main->cancel();
        platform::dialogs().error(QStringLiteral("[SaveData]出错") + QString::fromStdString(e.what()));
        return false;
    }
}

void TFrm_main::btn_PrintClick()
{
    const QString number = txt_sID->text();
    if (number.isEmpty())
        return;
    try {
        // The sheet shows the stored record with its own photo.
        openRecord(number);
        if (qry_main->isEmpty()) {
            platform::dialogs().warning(QStringLiteral("病例编号“%1”没有保存的记录，没有可打印的内容。").arg(number));
            return;
        }
        const QByteArray picture = framework::GetFieldValue(qry_main, QStringLiteral("oPicture"), QByteArray()).toByteArray();
        writePictureFile(picture);
        if (mnu_Sys_PrintVideo->isChecked())
            LoadAndRun(kSheetA4, true);
        if (mnu_Sys_Print2->isChecked())
            LoadAndRun(kSheet2, true);
        if (mm_AutoAdd->isChecked())
            btn_NewClick();
    } catch (const std::exception& e) {
        platform::dialogs().error(QStringLiteral("[打印出错]") + QString::fromStdString(e.what()));
    }
}

void TFrm_main::LoadAndRun(const QString& name, bool run)
{
    const QString path = m_files.reportFolder() + name;
    if (framework::FindFileInFolder(m_files.reportFolder(), name).isEmpty())
        throw std::runtime_error((QStringLiteral("打印文件") + path + QStringLiteral("丢失")).toStdString());
    rpt_main->loadFromFile(path);
    if (!run)
        return;
    if (mm_pre->isChecked())
        rpt_main->showPreview(this);
    else
        rpt_main->print(this);
}

std::optional<QVariant> TFrm_main::rpt_mainGetValue(const QString& name) const
{
    if (name.compare(QStringLiteral("ImgFileName"), Qt::CaseInsensitive) == 0)
        return QVariant(m_files.pictureFile());
    return std::nullopt;
}

void TFrm_main::mnu_Sys_PrintVideoClick()
{
    try {
        writeIni(kKeyPrintSheet, mnu_Sys_PrintVideo->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    } catch (const platform::IniError& e) {
        platform::dialogs().error(e.message());
    }
}

void TFrm_main::mnu_Sys_Print2Click()
{
    try {
        writeIni(kKeyPrint2, mnu_Sys_Print2->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    } catch (const platform::IniError& e) {
        platform::dialogs().error(e.message());
    }
}

void TFrm_main::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TFrm_main::FormClose()
{
    if (m_running) {
        m_running->stop();
        m_running = nullptr;
    }
    if (!m_settingsChanged || !m_dataReady)
        return;
    try {
        qry_R->setSql(kConfigSql);
        qry_R->open();
        if (qry_R->isEmpty())
            qry_R->append();
        else
            qry_R->edit();
        framework::SetFieldValue(qry_R, QStringLiteral("sID"), QStringLiteral("sysconfig"));
        framework::SetFieldValue(qry_R, QStringLiteral("lAutoPrint"), mm_print->isChecked() ? 1 : 0);
        framework::SetFieldValue(qry_R, QStringLiteral("lPreview"), mm_pre->isChecked() ? 1 : 0);
        qry_R->post();
        m_settingsChanged = false;
    } catch (const std::exception& e) {
        platform::dialogs().error(QStringLiteral("[保存配置出错]") + QString::fromStdString(e.what()));
    }
}

void TFrm_main::mm_billClick()
{
    TFrm_bill bill(*con_main, this);
    QString chosen;
    if (bill.ShowBill(chosen))
        LoadDate(chosen);
}

void TFrm_main::mm_findClick()
{
    const auto answer = platform::dialogs().inputText(QStringLiteral("查找"), QStringLiteral("请输入编号"), QString());
    if (answer && !answer->isEmpty())
        LoadDate(*answer);
}

void TFrm_main::btn_delClick()
{
    if (txt_sID->text().isEmpty())
        return;
    if (platform::dialogs().message(QStringLiteral("确认删除吗？删除后将不可恢复。"), QStringLiteral("删除单据"),
                                    platform::DialogIcon::Question,
                                    {platform::DialogButton::Yes, platform::DialogButton::No})
        != platform::DialogButton::Yes)
        return;
    if (DeleteData(txt_sID->text()))
        btn_NewClick();
}

bool TFrm_main::DeleteData(const QString& caseNumber)
{
    try {
        qry_main->close();
        const int removed = con_main->exec(QStringLiteral("delete from VidioBill where sID = :sID"),
                                           {{QStringLiteral("sID"), caseNumber}})
                                .numRowsAffected();
        if (removed <= 0)
            throw std::runtime_error(QStringLiteral("没有病例编号为“%1”的记录，没有删除任何数据。").arg(caseNumber).toStdString());
        return true;
    } catch (const std::exception& e) {
        platform::dialogs().error(QStringLiteral("[DeleteData]出错") + QString::fromStdString(e.what()));
        return false;
    }
}

bool TFrm_main::backupData()
{
    try {
        m_files.backupData(con_main, m_env.clock());
        return true;
    } catch (const PhotoFileError& e) {
        platform::dialogs().error(QStringLiteral("[backupData]出错") + e.message());
        return false;
    }
}

void TFrm_main::N7Click()
{
    if (!backupData())
        return;
    platform::dialogs().information(QStringLiteral("备份完成，点击确定打开备份文件夹。"));
    // Where no file manager opens it, the user still learns where the copy lies.
    if (!m_env.launcher->openFolder(m_files.backupFolder()))
        platform::dialogs().warning(QStringLiteral("无法打开备份文件夹，备份文件在：%1")
                                        .arg(QDir::toNativeSeparators(m_files.backupFolder())));
}

void TFrm_main::N6Click()
{
    const auto ask = [](const QString& text, const QString& caption) {
        return platform::dialogs().message(text, caption, platform::DialogIcon::Question,
                                           {platform::DialogButton::Yes, platform::DialogButton::No})
               == platform::DialogButton::Yes;
    };
    if (ask(QStringLiteral("是否要备份当前数据库？"), QStringLiteral("备份数据"))) {
        if (!backupData()) {
            platform::dialogs().error(QStringLiteral("[备份数据出错]备份文件出错"));
            return;
        }
    } else if (!ask(QStringLiteral("删除不能恢复，请确认！"), QStringLiteral("清理数据"))) {
        // Declining the backup is not consent to delete without one.
        return;
    }
    if (ClearData())
        LoadDate(QString());
}

bool TFrm_main::ClearData()
{
    try {
        qry_main->close();
        platform::Transaction transaction(*con_main);
        con_main->exec(QStringLiteral("delete from VidioBill"));
        transaction.commit();
        return true;
    } catch (const std::exception& e) {
        platform::dialogs().error(QStringLiteral("[ClearData]") + QString::fromStdString(e.what()));
        return false;
    }
}

void TFrm_main::N3Click() { platform::dialogs().information(QStringLiteral("快捷键\r查找:F11\r流水:F4")); }

void TFrm_main::N4Click()
{
    platform::dialogs().information(QStringLiteral("澄川软件 图像采集\r拍照、裁剪、保存和打印检查图像。"));
}

}  // namespace framegrab
