#pragma once
// The photo desk's one window: the live picture of a capture device, a
// still with a sideways crop frame, the case data of the record on screen,
// saving the crop with the record and printing it on the photo sheets;
// the journal, look-up, delete, backup and clean-up of the stored records.
//
// The record rules (what a save stores, what the picture file holds) are
// PhotoSession's; the window keeps the camera, the still and its crop frame,
// the editors, the commands and the messages. Every command runs through the
// guarded command path: a failure is shown once and the window stays.
//
// The picture area shows one of three (PhotoSession::Picture): live video,
// the still with its crop frame (after 拍照; only from the live video), or
// the saved crop / stored picture of a record. Esc closes the window;
// closing, or 新单, while a photo taken or typed text is not saved asks
// first; saving a record's stored photo under another number asks too.
#include "DialogService.h"
#include "PhotoFiles.h"
#include "PhotoSession.h"

#include <QDateTime>
#include <QImage>
#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace platform {
class Connection;
class Dataset;
class IniDocument;
class IniFile;
class ProgramLauncher;
namespace report {
class Report;
}
namespace video {
class VideoSource;
class VideoSources;
}  // namespace video
}  // namespace platform

namespace framegrab {

class TMyShape;

class TFrm_main : public QMainWindow {
    Q_OBJECT
public:
    /// What the window works with; tests give their own.
    struct Environment {
        QString programFolder;
        const platform::video::VideoSources* sources = nullptr;
        platform::ProgramLauncher* launcher = nullptr;
        std::function<QDateTime()> clock;
    };

    explicit TFrm_main(Environment environment, QWidget* parent = nullptr);
    ~TFrm_main() override;

    /// Shows the record of that case number (an empty sheet for ""). "Date"
    /// stands for "Data": the routine's established name, which its
    /// messages carry as "[LoadDate]".
    bool LoadDate(const QString& caseNumber);
    bool SaveData(const QString& caseNumber);
    /// Loads a template of the report folder; with `run`, previews or prints
    /// it. Throws when the file is missing or the report fails.
    void LoadAndRun(const QString& name, bool run);
    bool DeleteData(const QString& caseNumber);
    bool backupData();
    bool ClearData();
    std::optional<QVariant> rpt_mainGetValue(const QString& name) const;

    const PhotoFiles& files() const { return m_files; }
    const PhotoSession& session() const { return *m_session; }
    /// The video sources listed under 设备, in menu order.
    platform::video::VideoSource* device(int index) const;
    /// What the 设备 menu and 拍照 say when no capture device is found.
    static QString noDeviceText();

    // Components, named as the user's manual names them.
    QLabel* VideoWindow = nullptr;
    QLabel* img_main = nullptr;
    QLabel* img_save = nullptr;
    TMyShape* shape = nullptr;
    QLineEdit* txt_sID = nullptr;
    QLineEdit* txt_shospital = nullptr;
    QLineEdit* txt_sHandler = nullptr;
    QPushButton* btn_New = nullptr;
    QPushButton* btn_Run = nullptr;
    QPushButton* btn_ReWork = nullptr;
    QPushButton* btn_Save = nullptr;
    QPushButton* btn_Print = nullptr;
    QPushButton* btn_del = nullptr;
    QMenu* mnu_Device = nullptr;
    QAction* mm_print = nullptr;
    QAction* mm_pre = nullptr;
    QAction* mm_AutoAdd = nullptr;
    QAction* mnu_Sys_PrintVideo = nullptr;
    QAction* mnu_Sys_Print2 = nullptr;
    QAction* mm_find = nullptr;
    QAction* mm_bill = nullptr;
    QAction* N6 = nullptr;
    QAction* N7 = nullptr;
    QAction* N3 = nullptr;
    QAction* N4 = nullptr;
    platform::Connection* con_main = nullptr;
    platform::Dataset* qry_main = nullptr;
    platform::Dataset* qry_R = nullptr;
    platform::report::Report* rpt_main = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    /// A fixed form: a request to maximise (a double-click on the title, a
    /// window manager's key) is turned back.
    void changeEvent(QEvent* event) override;

private:
    /// What is left when the sheet is: the window closes, or a new sheet starts.
    enum class Leaving { Close, NewSheet };

    void buildComponents();
    void buildMenus();
    void FormCreate();
    void FormActivate();
    /// The first activation's work: the database made ready and opened.
    void OpenData();
    void FormClose();
    void onSelectDevice(int index);
    void showFrame();
    /// The picture area as the session's picture says.
    void showPicture();
    void setDataCommandsEnabled(bool enabled);
    /// The session's sheet in the editors and the picture area.
    void showSheet();
    static bool iniFlag(const platform::IniDocument& settings, const QString& key);
    void writeIni(const QString& key, const QString& value);
    void btn_RunClick();
    void btn_ReWorkClick();
    void btn_NewClick();
    /// 新单's work without its question: an empty sheet, no still.
    void newSheet();
    void btn_SaveClick();
    /// 保存's work without its message and printing: the sheet stored under
    /// its number (a GUID text drawn when none was typed); false when the
    /// save failed (shown) or its question was answered Cancel.
    bool saveSheet();
    /// Leaving a sheet with a photo taken or typed text not saved asks
    /// "…还没有保存，要保存吗？": Yes saves it and leaves only when the save
    /// went through, No drops it, Cancel stays. True when the sheet may go.
    bool saveOrDropChanges(Leaving leaving);
    /// A Yes/No/Cancel question of this window; defaultButton is Enter's.
    platform::DialogButton ask(const QString& question,
                               platform::DialogButton defaultButton = platform::DialogButton::None) const;
    /// What the three editors hold.
    PhotoEntry onScreen() const;
    void btn_PrintClick();
    void mnu_Sys_PrintVideoClick();
    void mnu_Sys_Print2Click();
    void mm_billClick();
    void mm_findClick();
    void btn_delClick();
    void N6Click();  ///< 清理数据: offers a backup, then deletes every record after its question
    void N7Click();  ///< 备份数据: copies the database into SysData/Backup/ and opens that folder
    void N3Click();  ///< 快捷键: lists the keyboard shortcuts
    void N4Click();  ///< 关于: what the program is

    Environment m_env;
    PhotoFiles m_files;
    PhotoSession* m_session = nullptr;
    std::unique_ptr<platform::IniFile> m_ini;
    std::vector<std::unique_ptr<platform::video::VideoSource>> m_devices;
    platform::video::VideoSource* m_running = nullptr;
    std::vector<QAction*> m_deviceItems;
    QImage m_still;
    bool m_firstActivation = true;
    bool m_settingsChanged = false;
    bool m_dataReady = false;
};

}  // namespace framegrab
