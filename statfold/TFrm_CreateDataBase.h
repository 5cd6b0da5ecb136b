#pragma once
// The database creation dialog ("创建数据库"): a new main database from the
// backup file under the name typed, its files where the user chooses (on
// SQL Server), with or without the sample data. Progress goes to the main
// window's status bar; success points the main connection and
// sDefaultDataBase at the new database (KtConfig is left to Linkset).
#include "TFrm_Base.h"

class QCheckBox;
class QLineEdit;

namespace platform {
class ButtonEdit;
}

namespace statfold {

class TFrm_CreateDataBase : public framework::TFrm_Base {
    Q_OBJECT
public:
    explicit TFrm_CreateDataBase(QWidget* parent = nullptr);

    void txt_BackupFilePropertiesButtonClick();
    void txt_DataFilePropertiesButtonClick(platform::ButtonEdit& editor);
    void cmd_YesClick();
    bool iCreateDataBase();
    void ShowProgress(const QString& Text);

    QString sDataBaseName = QStringLiteral("Hospital");
    QString sBackupName = QStringLiteral("Hospital");
    QString sDataName = QStringLiteral("Hospital_Data");
    QString sLogName = QStringLiteral("Hospital_Log");

private:
    void FormCreate();

    QLineEdit* txt_DataBase;
    platform::ButtonEdit* txt_BackupFile;
    platform::ButtonEdit* txt_DataFile;
    platform::ButtonEdit* txt_LogFile;
    QCheckBox* chk_KeepData;
    QCheckBox* chk_Clip;
};

}  // namespace statfold
