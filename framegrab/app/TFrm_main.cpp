/*
 * The capture window, which builds its widgets and menus, lists the cameras, restores the chosen
 * one from the ini file and, on first activation, opens the database and loads an empty sheet.
 * Each command that changes the sheet calls the PhotoSession, then redraws through showSheet and
 * showPicture, which pick the visible picture label and the crop frame from the session's Picture
 * state. A save asks the cross-number question before the session's transaction runs. Printing has
 * the session prepare the stored record and the picture file, then runs the templates, which read
 * that file's path through rpt_mainGetValue. Data commands stay disabled until OpenData succeeds.
 */
#include "TFrm_main.h"

#include "DatabaseCheck.h"
#include "DesignOffer.h"
#include "DialogService.h"
#include "FirstActivation.h"
#include "GuardedCommand.h"
#include "IniFile.h"
#include "KtError.h"
#include "Kt_Class.h"
#include "Kt_DataFunction.h"
#include "LocalDatabase.h"
#include "OleObjectView.h"
#include "PhotoSession.h"
#include "PlainMessage.h"
#include "ProgramLauncher.h"
#include "Report.h"
#include "StartupNotice.h"
#include "TFrm_bill.h"
#include "TaggedStep.h"
#include "TMyShape.h"
#include "VideoSources.h"

#include "Connection.h"
#include "Dataset.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace framegrab {

namespace {

// The ini section that holds the two print-sheet flags and the camera index. The keys below name
// entries inside it.
const QString kSection = QStringLiteral("拍照设置");
const QString kKeyPrintSheet = QStringLiteral("自动打印拍照单");
const QString kKeyPrint2 = QStringLiteral("自动打印格式2");
const QString kKeyDevice = QStringLiteral("拍照设备");
const QString kSheetA4 = QStringLiteral("拍照单据A4.rmf");
const QString kSheet2 = QStringLiteral("拍照格式2.rmf");
// The config table's single row, keyed 'sysconfig', holds lAutoPrint and lPreview. OpenData reads
// it and FormClose writes it back.
const QString kConfigSql = QStringLiteral("select * from config where sID='sysconfig'");
// A still is scaled to this size, which is also the picture area's size. Crop coordinates in the
// still therefore equal the area's pixel coordinates.
constexpr int kStillWidth = 320;
constexpr int kStillHeight = 240;
// The picture area's offset in the client widget. SaveData subtracts kPictureLeft from the frame's
// x to find the crop column in the still.
constexpr int kPictureLeft = 5;
constexpr int kPictureTop = 6;

// Builds a black label with scaled contents, used for each of the three stacked picture areas. Any
// pixmap set on it is stretched to its geometry.
QLabel* pictureLabel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setScaledContents(true);
    label->setStyleSheet(QStringLiteral("background: black"));
    return label;
}

}  // namespace

TFrm_main::TFrm_main(Environment environment, QWidget* parent)
    : QMainWindow(parent), m_env(std::move(environment)), m_files(m_env.programFolder)
{
    setObjectName(QStringLiteral("Frm_main"));
    setWindowTitle(QStringLiteral("图像采集"));
    // An Environment may bring its own camera list, launcher and clock. Each one left empty falls
    // back to the system's.
    if (!m_env.sources)
        m_env.sources = &platform::video::VideoSources::system();
    if (!m_env.launcher)
        m_env.launcher = &platform::ProgramLauncher::system();
    if (!m_env.clock)
        m_env.clock = [] { return QDateTime::currentDateTime(); };
    con_main = new platform::Connection(this);
    con_main->setObjectName(QStringLiteral("con_main"));
    // qry_main is the session's record, not a dataset of its own. So the report's rdt_main is
    // always the record the session loaded, stored or prepared for printing.
    m_session = new PhotoSession(*con_main, m_files, this);
    qry_main = m_session->record();
    qry_R = new platform::Dataset(con_main, this);
    qry_R->setObjectName(QStringLiteral("qry_R"));
    rpt_main = new platform::report::Report(this);
    rpt_main->setObjectName(QStringLiteral("rpt_main"));
    rpt_main->setDataset(QStringLiteral("rdt_main"), qry_main);
    // Template variables resolve through rpt_mainGetValue, which answers only ImgFileName.
    rpt_main->setVariableHandler([this](const QString& name) { return rpt_mainGetValue(name); });
    // Templates may show a stored OLE object (a picture marked OLE): it takes our loader.
    rpt_main->setOleObjectDecoder(framegrab::oleBlobDecoder());
    // rpt_design: reached from the preview's 设计 button.
    platform::report::OfferDesign(*rpt_main, [] { return QStringList{QStringLiteral("ImgFileName")}; });
    // The widgets and menus must exist before FormCreate, which fills the device menu and triggers
    // the stored camera's item.
    buildComponents();
    buildMenus();
    // A fixed form: the picture area and the crop frame are laid out in
    // pixels, so the window neither resizes nor maximises.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // With a fixed size constraint the window takes the size of its contents: the 606×287 client,
    // the menu bar and the status bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    FormCreate();
}

TFrm_main::~TFrm_main()
{
    // FormClose and a camera failure both clear m_running. A camera is stopped here only when it
    // is still running as the window goes away.
    if (m_running)
        m_running->stop();
}

void TFrm_main::buildComponents()
{
    auto* client = new QWidget(this);
    client->setFixedSize(606, 287);
    setCentralWidget(client);
    // img_main (the still) and VideoWindow (the live picture) share one rectangle. img_save holds
    // the stored photo at the crop frame's size and place. showPicture decides which of them
    // shows.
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
        // Three buttons per row. For example, index 4 (打印) lands in column 1 of row 1, at x
        // 335+90=425 and y 150+40=190.
        b->setGeometry(335 + (index % 3) * 90, 150 + (index / 3) * 40, 80, 30);
        return b;
    };
    btn_New = button("btn_New", QStringLiteral("新单"), 0);
    btn_Run = button("btn_Run", QStringLiteral("拍照"), 1);
    btn_ReWork = button("btn_ReWork", QStringLiteral("重拍"), 2);
    btn_Save = button("btn_Save", QStringLiteral("保存"), 3);
    btn_Print = button("btn_Print", QStringLiteral("打印"), 4);
    btn_del = button("btn_del", QStringLiteral("删除"), 5);
    framework::ConnectCommand(btn_New, &QPushButton::clicked, this, &TFrm_main::btn_NewClick);
    framework::ConnectCommand(btn_Run, &QPushButton::clicked, this, &TFrm_main::btn_RunClick);
    framework::ConnectCommand(btn_ReWork, &QPushButton::clicked, this, &TFrm_main::btn_ReWorkClick);
    framework::ConnectCommand(btn_Save, &QPushButton::clicked, this, &TFrm_main::btn_SaveClick);
    framework::ConnectCommand(btn_Print, &QPushButton::clicked, this, &TFrm_main::btn_PrintClick);
    framework::ConnectCommand(btn_del, &QPushButton::clicked, this, &TFrm_main::btn_delClick);

    // Part of the window from the start, whatever the start-up reads later:
    // 拍照 and 保存 work on it.
    shape = new TMyShape(client);
    shape->setObjectName(QStringLiteral("shape"));
    // The frame starts at x 79, where img_save stands. An unmoved frame therefore crops from
    // column 79-5=74 of the still.
    shape->move(79, kPictureTop);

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
    // handler may be null for items whose only effect is their check state, which is read where it
    // is needed.
    const auto item = [this](QMenu* menu, const char* name, const QString& caption, bool checkable,
                             void (TFrm_main::*handler)()) {
        auto* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(checkable);
        if (handler)
            framework::ConnectCommand(action, &QAction::triggered, this, handler);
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
    // Both start ticked, and OpenData replaces them from the config row. Toggling either one marks
    // the settings changed, so FormClose writes the config row.
    mm_print->setChecked(true);
    mm_pre->setChecked(true);
    for (QAction* a : {mm_print, mm_pre})
        framework::ConnectCommand(a, &QAction::triggered, this, [this] { m_settingsChanged = true; });

    mm_find = menuBar()->addAction(QStringLiteral("查找"));
    mm_find->setObjectName(QStringLiteral("mm_find"));
    mm_find->setShortcut(Qt::Key_F11);
    framework::ConnectCommand(mm_find, &QAction::triggered, this, &TFrm_main::mm_findClick);
    mm_bill = menuBar()->addAction(QStringLiteral("流水"));
    mm_bill->setObjectName(QStringLiteral("mm_bill"));
    mm_bill->setShortcut(Qt::Key_F4);
    framework::ConnectCommand(mm_bill, &QAction::triggered, this, &TFrm_main::mm_billClick,
                              QStringLiteral("打开流水出错！"));
    QMenu* dataMenu = menuBar()->addMenu(QStringLiteral("数据管理"));
    N6 = item(dataMenu, "N6", QStringLiteral("清理数据"), false, &TFrm_main::N6Click);
    N7 = item(dataMenu, "N7", QStringLiteral("备份数据"), false, &TFrm_main::N7Click);
    QMenu* about = menuBar()->addMenu(QStringLiteral("关于..."));
    N3 = item(about, "N3", QStringLiteral("帮助"), false, &TFrm_main::N3Click);
    N4 = item(about, "N4", QStringLiteral("关于澄川"), false, &TFrm_main::N4Click);

    auto* escape = new QAction(this);
    escape->setObjectName(QStringLiteral("act_Close"));
    escape->setShortcut(Qt::Key_Escape);
    framework::ConnectCommand(escape, &QAction::triggered, this, [this] { close(); });
    // Escape, F11 and F4 are added to the window itself. Escape goes through close() and
    // closeEvent, so unsaved changes are still asked about.
    addAction(escape);
    for (QAction* a : {mm_find, mm_bill})
        addAction(a);
    // Off until OpenData succeeds. 拍照 and 重拍 are not in the list, as they need only a camera.
    setDataCommandsEnabled(false);
}

void TFrm_main::FormCreate()
{
    // The ini file is read at each use: one that cannot be read stops the
    // start-up here (said once) and every use of it later says why. The
    // start-up's three settings come from one reading.
    m_ini = std::make_unique<platform::IniFile>(m_files.iniFile());
    // Listing the cameras and reading the settings run as one command under the message 初始化出错！.
    // The no-camera item and showPicture below lie outside it.
    framework::RunCommand([this] {
        m_devices = m_env.sources->list();
        for (int i = 0; i < int(m_devices.size()); ++i) {
            // Each camera gets a checkable item that captures its list index i. That is the same
            // index writeIni stores and the start-up reads back.
            QAction* a = mnu_Device->addAction(m_devices[std::size_t(i)]->name());
            a->setObjectName(QStringLiteral("mnu_Device_%1").arg(i));
            a->setCheckable(true);
            framework::ConnectCommand(a, &QAction::triggered, this, [this, i] { onSelectDevice(i); });
            m_deviceItems.push_back(a);
        }
        // Read after the device menu is built: an unreadable file leaves the cameras listed.
        const platform::IniDocument settings = m_ini->read();
        mnu_Sys_PrintVideo->setChecked(iniFlag(settings, kKeyPrintSheet));
        mnu_Sys_Print2->setChecked(iniFlag(settings, kKeyPrint2));
        bool ok = false;
        // A missing key reads as -1, and text that is not a number fails toInt. Both select no
        // camera, as does an index past the list, such as 2 when two cameras are listed.
        const int stored = platform::IniFile::textOf(settings, kSection, kKeyDevice)
                               .value_or(QStringLiteral("-1"))
                               .trimmed()
                               .toInt(&ok);
        if (ok && stored >= 0 && stored < int(m_deviceItems.size()))
            m_deviceItems[std::size_t(stored)]->trigger();
        // Start-up leaves nothing pending for FormClose to write into the config row.
        m_settingsChanged = false;
    }, QStringLiteral("初始化出错！"));
    if (m_deviceItems.empty()) {
        // An empty menu says nothing: the user is told there is no camera.
        QAction* none = mnu_Device->addAction(noDeviceText());
        none->setObjectName(QStringLiteral("mnu_NoDevice"));
        none->setEnabled(false);
    }
    // Lays out the picture area for the session's current state, Live on a new window.
    showPicture();
}

void TFrm_main::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The zero timer runs FormActivate after the show event returns, so the window is on screen
    // before the database opens and before any error box appears.
    if (m_firstActivation)
        QTimer::singleShot(0, this, &TFrm_main::FormActivate);
}

void TFrm_main::FormActivate()
{
    // Runs once: a failure is shown once and leaves the data commands off,
    // rather than trying (and failing) at every activation.
    if (framework::RunFirstActivation(m_firstActivation, QStringLiteral("打开数据库出错！"), [this] { OpenData(); }))
        framework::MainWindowStarted();
}

void TFrm_main::OpenData()
{
    // BuildNewData runs before the connection is opened. Its failure carries this step's tag.
    TaggedStep(QStringLiteral("[BuildNewData]恢复数据库出错！\r"), [this] { m_files.BuildNewData(); });
    // The connection is closed first, so open() always uses the connection string set next.
    con_main->close();
    con_main->setConnectionString(framework::JetConnectionString(m_files.database(), framework::JetStringForm::MainV2));
    con_main->open();
    // The photo desk's own database: an empty file is named as such and
    // kept from writes, as a damaged one is (the notice is the one box).
    framework::CheckDatabaseAtStart(*con_main, framework::ProgramBackupFolder());
    qry_R->setSql(kConfigSql);
    qry_R->setUpdateTable(QStringLiteral("config"));
    qry_R->setKeyFields({QStringLiteral("sID")});
    qry_R->open();
    const auto flag = [this](const char* field) {
        // A missing row, a missing field or a null value all count as ticked. For example,
        // lPreview 0 unticks preview, and with no config row both stay ticked.
        const QVariant v = qry_R->isEmpty() ? QVariant() : qry_R->value(QString::fromLatin1(field));
        return !v.isValid() || v.isNull() || v.toBool();
    };
    mm_print->setChecked(flag("lAutoPrint"));
    mm_pre->setChecked(flag("lPreview"));
    // FormClose reopens qry_R with the same SQL when it writes the row back.
    qry_R->close();
    // m_dataReady gates saveOrDropChanges and FormClose's config write. After that the data
    // commands turn on and an empty sheet loads.
    m_dataReady = true;
    setDataCommandsEnabled(true);
    LoadDate(QString());
}

void TFrm_main::setDataCommandsEnabled(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{btn_New, btn_Save, btn_Print, btn_del})
        w->setEnabled(enabled);
    for (QAction* a : {mm_find, mm_bill, N6, N7})
        a->setEnabled(enabled);
}

bool TFrm_main::iniFlag(const platform::IniDocument& settings, const QString& key)
{
    // Only '1', or 'true' in any case, counts after trimming. So ' TRUE ' is on, while 'yes', '0'
    // and a missing key (read as empty) are off.
    const QString v = platform::IniFile::textOf(settings, kSection, key).value_or(QString()).trimmed();
    return v == QStringLiteral("1") || v.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

// Each call writes through m_ini immediately. Nothing is kept to write at close.
void TFrm_main::writeIni(const QString& key, const QString& value) { m_ini->writeText(kSection, key, value); }

platform::video::VideoSource* TFrm_main::device(int index) const
{
    // Returns nullptr for an index outside the list, which onSelectDevice turns into an error.
    return index >= 0 && index < int(m_devices.size()) ? m_devices[std::size_t(index)].get() : nullptr;
}

void TFrm_main::onSelectDevice(int index)
{
    TaggedStep(QStringLiteral("[onSelectDevice]选择设备出错！\r"), [&] {
        // The old camera is disconnected before it stops, so no late frame or failure from it
        // reaches this window.
        if (m_running) {
            disconnect(m_running, nullptr, this, nullptr);
            m_running->stop();
            m_running = nullptr;
        }
        platform::video::VideoSource* source = device(index);
        QString error;
        // A missing source or a failed start throws with the text start() gave, shown under the
        // step's tag.
        if (!source || !source->start(&error))
            throw std::runtime_error(error.toStdString());
        m_running = source;
        framework::ConnectCommand(source, &platform::video::VideoSource::frameArrived, this, &TFrm_main::showFrame);
        // An unplugged camera stops; the last frame stays and the user is told.
        framework::ConnectCommand(source, &platform::video::VideoSource::failed, this, [this](const QString& why) {
            m_running = nullptr;
            framework::ShowPlainMessage(why);
        });
        // The latest frame is shown at once instead of waiting for the next frameArrived.
        showFrame();
        // The index is written only after the camera started, so a failed start keeps the previous
        // index in the ini file.
        writeIni(kKeyDevice, QString::number(index));
    });
}

void TFrm_main::showFrame()
{
    // A null frame leaves the label as it is, so it keeps the last picture shown.
    if (m_running && !m_running->latestFrame().isNull())
        VideoWindow->setPixmap(QPixmap::fromImage(m_running->latestFrame()));
}

void TFrm_main::showPicture()
{
    using Picture = PhotoSession::Picture;
    const Picture picture = m_session->picture();
    // Live shows VideoWindow raised over img_main. Taken shows the still in img_main with the
    // frame above it. SheetPhoto shows only img_save.
    VideoWindow->setVisible(picture == Picture::Live);
    img_main->setVisible(picture != Picture::SheetPhoto);
    img_save->setVisible(picture == Picture::SheetPhoto);
    shape->setVisible(picture == Picture::Taken);
    // The frame is raised each time so it stays above img_main and img_save.
    shape->raise();
    if (picture == Picture::Live)
        VideoWindow->raise();
}

void TFrm_main::showSheet()
{
    const PhotoEntry& entry = m_session->entry();
    txt_sID->setText(entry.sID);
    txt_shospital->setText(entry.shospital);
    txt_sHandler->setText(entry.sHandler);
    // A photo that is missing or cannot be decoded gives a null image and so an empty label.
    img_save->setPixmap(QPixmap::fromImage(m_session->photoImage()));
    showPicture();
}

PhotoEntry TFrm_main::onScreen() const { return {txt_sID->text(), txt_shospital->text(), txt_sHandler->text()}; }

QString TFrm_main::noDeviceText()
{
    return QStringLiteral("没有找到视频设备");
}

void TFrm_main::btn_RunClick()
{
    // Without a camera, or none chosen, a click that did nothing would leave
    // the user guessing.
    if (m_deviceItems.empty()) {
        platform::dialogs().warning(noDeviceText() + QStringLiteral("，不能拍照。请连接摄像头后重新打开本程序。"));
        return;
    }
    if (!m_running) {
        platform::dialogs().warning(QStringLiteral("视频设备没有打开，不能拍照。请在“设备”菜单中选择视频设备。"));
        return;
    }
    if (m_session->picture() != PhotoSession::Picture::Live) {
        // A still comes only from the live picture: the photo on screen is
        // a stored one or a still taken, and taking nothing without a word
        // left the user saving that photo under the next number.
        platform::dialogs().warning(
            QStringLiteral("现在显示的是照片，不是实时画面，不能拍照。请先按“重拍”回到实时画面，再按“拍照”。"));
        return;
    }
    TaggedStep(QStringLiteral("[RunWork]拍照出错！\r"), [this] {
        const QImage frame = m_running->latestFrame();
        // With no frame yet, nothing happens and the picture stays live.
        if (frame.isNull())
            return;
        // The frame is stretched to 320×240 whatever the camera's aspect ratio, so crop
        // coordinates match the picture area pixel for pixel. RGB888 drops any alpha.
        m_still = frame.scaled(kStillWidth, kStillHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_RGB888);
        img_main->setPixmap(QPixmap::fromImage(m_still));
        // The session hears of the still only after it exists. A failure above therefore leaves
        // the picture Live.
        m_session->photoTaken();
        showPicture();
    });
}

void TFrm_main::btn_ReWorkClick()
{
    // m_still is kept but is no longer saved, because SaveData crops only while the picture is
    // Taken.
    m_session->showLive();
    showPicture();
}

bool TFrm_main::LoadDate(const QString& caseNumber)
{
    // The error is thrown after showSheet, so the record's data stays on screen without its photo.
    // The message names the number and the reason.
    return TaggedRoutine(QStringLiteral("[LoadDate]读取记录出错！\r"), [&] {
        m_session->load(caseNumber);
        showSheet();
        if (m_session->photoUnreadable())
            throw framework::KtError(QStringLiteral("病例编号“%1”保存的图片不能显示：%2。")
                                         .arg(m_session->storedNumber(), m_session->photoProblem()));
    });
}

void TFrm_main::btn_NewClick()
{
    // Proceeds when nothing was unsaved, when the user discarded, or when a save succeeded.
    if (saveOrDropChanges(Leaving::NewSheet))
        newSheet();
}

void TFrm_main::newSheet()
{
    // The still is dropped together with the sheet, so a later save has nothing to crop.
    m_session->clear();
    showSheet();
    m_still = QImage();
    img_main->clear();
}

bool TFrm_main::saveSheet()
{
    // An empty number gets a GUID text. If that also comes back empty, the save is refused with a
    // message.
    if (txt_sID->text().isEmpty())
        txt_sID->setText(framework::NewGUIDString());
    if (txt_sID->text().isEmpty())
        throw framework::KtError(QStringLiteral("病例编号不能为空"));
    return SaveData(txt_sID->text());
}

void TFrm_main::btn_SaveClick()
{
    // A failed or cancelled save neither confirms nor prints.
    if (!saveSheet())
        return;
    // Printing is the confirmation only when a sheet is ticked to print;
    // otherwise the save would pass without a word.
    const bool printsASheet = mnu_Sys_PrintVideo->isChecked() || mnu_Sys_Print2->isChecked();
    // For example, with 保存后立刻打印 ticked but neither sheet ticked, 保存完成 shows. btn_PrintClick still
    // prepares the record and may start a new sheet.
    if (!mm_print->isChecked() || !printsASheet)
        platform::dialogs().information(QStringLiteral("保存完成"));
    if (mm_print->isChecked())
        btn_PrintClick();
}

bool TFrm_main::SaveData(const QString& caseNumber)
{
    // A stored photo goes to another number only when the user says so;
    // Enter (No) and Esc (Cancel) store none under the new number.
    using platform::DialogButton;
    DialogButton answer = DialogButton::None;
    // The question is asked before the transaction and outside the tagged routine. Cancel returns
    // false with nothing stored.
    const QString owner = m_session->photoOfAnotherNumber(caseNumber);
    if (!owner.isEmpty()) {
        answer = ask(QStringLiteral("屏幕上的照片是病例编号“%1”的，要把它也保存为病例编号“%2”的照片吗？\r"
                                    "是：照片随“%2”保存；否：“%2”保存，不带这张照片；取消：不保存。")
                         .arg(owner, caseNumber),
                     DialogButton::No);
        if (answer == DialogButton::Cancel)
            return false;
    }
    return TaggedRoutine(QStringLiteral("[SaveData]保存记录出错，记录没有保存。\r"), [&] {
        // A photo taken (the still with its frame) is cropped where the frame stands.
        QImage crop;
        // The crop is taken only for a Taken picture with a still; otherwise it stays null and the
        // session stores no new photo. For example, frame x 79 gives column 74, cut kWidth×kHeight
        // from the still's top.
        if (m_session->picture() == PhotoSession::Picture::Taken && !m_still.isNull())
            crop = m_still.copy(shape->x() - kPictureLeft, 0, TMyShape::kWidth, TMyShape::kHeight);
        try {
            m_session->save({caseNumber, txt_shospital->text(), txt_sHandler->text()}, crop, answer);
        } catch (const PhotoFileError&) {
            showSheet();  // stored; only the picture file could not be written
            throw;
        }
        showSheet();
    });
}

void TFrm_main::btn_PrintClick()
{
    // Printing uses the number in the editor, not the stored number. An edited number prints only
    // when a record is stored under it.
    const QString number = txt_sID->text();
    if (number.isEmpty())
        return;
    TaggedStep(QStringLiteral("[打印出错]"), [&] {
        // The sheet shows the stored record with its own photo, or none.
        if (!m_session->preparePrint(number)) {
            platform::dialogs().warning(QStringLiteral("病例编号“%1”没有保存的记录，没有可打印的内容。").arg(number));
            return;
        }
        // Both templates may run, and each reads the same prepared record and picture file.
        if (mnu_Sys_PrintVideo->isChecked())
            LoadAndRun(kSheetA4, true);
        if (mnu_Sys_Print2->isChecked())
            LoadAndRun(kSheet2, true);
        // btn_NewClick asks first when the sheet has unsaved changes, so a new sheet after
        // printing never drops edits without a question.
        if (mm_AutoAdd->isChecked())
            btn_NewClick();
    });
}

void TFrm_main::LoadAndRun(const QString& name, bool run)
{
    const QString path = m_files.reportFolder() + name;
    // The template is looked up first, so a missing file gives a message naming its path.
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
    // The name is matched case-insensitively. An empty path comes back when the prepared record
    // has no photo, and other names return nullopt.
    if (name.compare(QStringLiteral("ImgFileName"), Qt::CaseInsensitive) == 0)
        return QVariant(m_session->pictureForTemplates());
    return std::nullopt;
}

void TFrm_main::mnu_Sys_PrintVideoClick()
{
    // Written at each toggle, unlike lAutoPrint and lPreview, which wait for close.
    writeIni(kKeyPrintSheet, mnu_Sys_PrintVideo->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void TFrm_main::mnu_Sys_Print2Click()
{
    writeIni(kKeyPrint2, mnu_Sys_Print2->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void TFrm_main::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // A change to maximised or full screen is undone at once, so the pixel layout stays as built.
    if (event->type() == QEvent::WindowStateChange && windowState().testAnyFlags(Qt::WindowMaximized | Qt::WindowFullScreen))
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
}

void TFrm_main::closeEvent(QCloseEvent* event)
{
    bool mayClose = false;
    // mayClose is set only when saveOrDropChanges returns. An error while asking or saving keeps
    // the window open.
    framework::RunCommand([this, &mayClose] { mayClose = saveOrDropChanges(Leaving::Close); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    framework::RunCommand([this] { FormClose(); });
    event->accept();
}

bool TFrm_main::saveOrDropChanges(Leaving leaving)
{
    // Nothing can be saved before the database is open.
    if (!m_dataReady || !m_session->hasUnsavedChanges(onScreen()))
        return true;
    const bool photoTaken = m_session->picture() == PhotoSession::Picture::Taken;
    const bool textEdited = onScreen() != m_session->entry();
    // The question names what would be lost. For example, a photo taken together with edited text
    // gives 照片和录入的内容.
    const QString what = photoTaken && textEdited ? QStringLiteral("照片和录入的内容")
                         : photoTaken             ? QStringLiteral("照片")
                                                  : QStringLiteral("录入的内容");
    const platform::LeaveAnswer answer = platform::dialogs().askToLeave(
        what, leaving == Leaving::Close ? QStringLiteral("关闭") : QStringLiteral("开新单"));
    if (answer == platform::LeaveAnswer::Save)
        return saveSheet();  // a failed save is shown and keeps the sheet on screen
    // Cancel, or any answer other than Save and Discard, keeps the sheet.
    return answer == platform::LeaveAnswer::Discard;
}

platform::DialogButton TFrm_main::ask(const QString& question, platform::DialogButton defaultButton) const
{
    using platform::DialogButton;
    // The caller chooses the default button among Yes, No and Cancel.
    return platform::dialogs().message(question, QStringLiteral("确认"), platform::DialogIcon::Question,
                                       {DialogButton::Yes, DialogButton::No, DialogButton::Cancel}, defaultButton);
}

void TFrm_main::FormClose()
{
    if (m_running) {
        m_running->stop();
        m_running = nullptr;
    }
    // The config row is written only when a print or preview tick changed and the database is
    // open.
    if (!m_settingsChanged || !m_dataReady)
        return;
    TaggedStep(QStringLiteral("[保存配置出错]"), [this] {
        qry_R->setSql(kConfigSql);
        qry_R->open();
        // A missing config row is appended, so it exists after the first close that has changes.
        if (qry_R->isEmpty())
            qry_R->append();
        else
            qry_R->edit();
        framework::SetFieldValue(qry_R, QStringLiteral("sID"), QStringLiteral("sysconfig"));
        framework::SetFieldValue(qry_R, QStringLiteral("lAutoPrint"), mm_print->isChecked() ? 1 : 0);
        framework::SetFieldValue(qry_R, QStringLiteral("lPreview"), mm_pre->isChecked() ? 1 : 0);
        try {
            qry_R->post();
        } catch (...) {
            // A failed post is cancelled so qry_R leaves edit mode, and the error goes on to the
            // step's message. m_settingsChanged stays true.
            qry_R->cancel();
            throw;
        }
        m_settingsChanged = false;
    });
}

void TFrm_main::mm_billClick()
{
    // The journal shares this connection. Choosing nothing or cancelling leaves the sheet as it
    // is.
    TFrm_bill bill(*con_main, this);
    QString chosen;
    if (bill.ShowBill(chosen))
        LoadDate(chosen);
}

void TFrm_main::mm_findClick()
{
    const auto answer = platform::dialogs().inputText(QStringLiteral("查找"), QStringLiteral("请输入编号"), QString());
    // A cancelled prompt or empty text loads nothing. A number with no row loads an empty sheet.
    if (answer && !answer->isEmpty())
        LoadDate(*answer);
}

void TFrm_main::btn_delClick()
{
    if (txt_sID->text().isEmpty())
        return;
    if (!platform::dialogs().confirmDelete(QStringLiteral("确认删除吗？删除后将不可恢复。"), QStringLiteral("删除单据")))
        return;
    // The delete uses the editor's number, and the sheet is cleared only when the delete
    // succeeded.
    if (DeleteData(txt_sID->text()))
        newSheet();
}

bool TFrm_main::DeleteData(const QString& caseNumber)
{
    return TaggedRoutine(QStringLiteral("[DeleteData]删除记录出错，记录没有删除。\r"), [&] { m_session->remove(caseNumber); });
}

bool TFrm_main::backupData()
{
    // m_env.clock supplies the time passed to the backup, so an Environment can fix it.
    return TaggedRoutine(QStringLiteral("[backupData]备份数据出错！\r"), [this] { m_files.backupData(con_main, m_env.clock()); });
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
    if (platform::dialogs().confirm(QStringLiteral("是否要备份当前数据库？"), QStringLiteral("备份数据"))) {
        TaggedStep(QStringLiteral("[备份数据出错]"), [this] {
            // A backup that reports failure becomes an error under this step's tag.
            if (!backupData())
                throw framework::KtError(QStringLiteral("备份文件出错"));
        });
    } else if (!platform::dialogs().confirmDelete(QStringLiteral("删除不能恢复，请确认！"), QStringLiteral("清理数据"))) {
        // Declining the backup is not consent to delete without one.
        return;
    }
    // After the records are removed, the empty sheet is loaded and shown.
    if (ClearData())
        LoadDate(QString());
}

bool TFrm_main::ClearData()
{
    return TaggedRoutine(QStringLiteral("[ClearData]清理数据出错，数据没有删除。\r"), [this] { m_session->removeAll(); });
}

// Lists the F11 and F4 shortcuts that buildMenus sets on 查找 and 流水.
void TFrm_main::N3Click() { platform::dialogs().information(QStringLiteral("快捷键\r查找:F11\r流水:F4")); }

void TFrm_main::N4Click()
{
    platform::dialogs().information(QStringLiteral("澄川软件 图像采集\r拍照、裁剪、保存和打印检查图像。"));
}

}  // namespace framegrab
