#pragma once
// The common master-data window: a block of data-bound editors over one
// base table, a vertical record navigator on the right (no delete button;
// "打印" prints the grid) and an editable grid below, all on one query of
// the main connection. The category, drug, section and service-item windows
// derive from it and give their table, editors and new-record defaults.
//
// What every such window does the same way:
//  - the table is described by BaseDefine (a picker record: table, key
//    field, key type, key prefix, filter, caption), usually filled from the
//    selection catalogue by the window's usage code (SetsUseage);
//  - a new row (navigator "增加" or the grid's Insert key) is reset, gets
//    the next key of the table (prefix + counter of the window's key width),
//    the key again as OutID, the caption + key as its name and lEnable true,
//    then the window's own defaults. When no key can be drawn, the insert is
//    cancelled after the error was shown: no row ever goes in without key;
//  - a row is stored only with a key that is not blank and no other row
//    has, and keeps its key while other rows use it (KeyChecks);
//  - a delete (the grid's Ctrl+Delete) of a row that other rows use is
//    refused saying what uses it; any other asks "删除不能恢复，请确认！"
//    and deletes only on Yes;
//  - printing previews the grid titled with the registered unit name
//    followed by the caption;
//  - posting is the navigator's and the grid's;
//  - Esc closes the window; closing with a row being edited or inserted
//    asks whether to save it.
// The rights check is module "Common", unit "ComBases".
#include "FieldViews.h"
#include "KeyChecks.h"
#include "KtDefineTypes.h"
#include "TFrm_Base.h"

#include <QList>
#include <QString>

#include <functional>

class QToolButton;

namespace platform {
class Dataset;
class DataGrid;
class DbLookupComboBox;
class DbNavigator;
namespace report {
class Report;
}
}  // namespace platform

namespace masterdata {

class EditorPanel;

class TFrm_BaseMaster : public framework::TFrm_Base {
    Q_OBJECT
public:
    ~TFrm_BaseMaster() override;

    /// The description of the window's table.
    framework::_SelectBase BaseDefine;

    /// Looks the code up in the selection catalogue; a known code fills
    /// BaseDefine and becomes sUseage, an unknown one changes nothing.
    void SetsUseage(const QString& Value) override;

    /// Previews the grid with PrintTitle() as its title.
    void PrintGrid();
    void DBNavigator_MPrintClick();
    /// Frm_MDI->sRegName immediately followed by BaseDefine's caption.
    QString PrintTitle() const;

    platform::Dataset* baseQuery() const { return Qry_Base; }
    int keyWidth() const { return m_keyWidth; }

protected:
    /// A navigator button of the window's own, placed before "打印".
    struct CustomButton {
        QString name;
        QString caption;
        QString hint;
        std::function<void()> handler;
    };

    /// baseQueryName: objectName of the base query; keyWidth: counter digits
    /// of new keys; recordNoun: what one row is in a message ("类别").
    TFrm_BaseMaster(const QString& baseQueryName, int keyWidth, const QString& recordNoun, QWidget* parent,
                    const QList<CustomButton>& customButtons = {});

    /// Fills BaseDefine from the catalogue entry of the code and stores the
    /// code as sUseage; false (nothing changed) for an unknown code.
    bool DefineFromCatalogue(const QString& code);

    /// After-insert handler of the base query.
    void pAfterInsert(platform::Dataset& DataSet);
    /// Before-delete handler of the base query.
    void pBeforeDelete(platform::Dataset& DataSet);
    /// The base table's key as BaseDefine describes it.
    MasterKey Key() const;
    /// The window opens with the focus in the editors, not on the navigator.
    QWidget* FirstControlArea() override;
    /// Asks whether to save a row still being edited (RowSession).
    void closeEvent(QCloseEvent* event) override;

    /// SQL condition limiting the rows a new key is drawn over; BaseDefine's filter.
    virtual QString KeyCondition() const;
    /// The window's own values of a new row, after the common ones.
    virtual void SetNewRecordDefaults(const QString& key);

    /// The InitData of most windows: opens the base query when closed,
    /// shows exactly `shown` in the grid and, when given, requeries (or
    /// opens) a list. Failures: "打开数据库出错了！\r" + the error (a
    /// database another program holds said plainly) and that "刷新", shown
    /// while nothing was read, reads again.
    void OpenBaseData(const QList<FieldView>& shown, platform::Dataset* list = nullptr);
    /// Grid columns from the base query's fields as they are now.
    void DrawBaseGrid();
    /// The category look-up editor cbx_sType over Qry_FitType (every
    /// category of every usage), as the next editor of the panel.
    platform::DbLookupComboBox* AddCategoryEditor(const QString& label);
    /// The check box "项目有效：" on lEnable and the editor "备注信息：" on sComment.
    void AddEnableAndComment();
    /// The grid of the section and service-item windows: key, number, name,
    /// short code, valid flag and remark.
    static QList<FieldView> StandardGridFields();

    platform::Dataset* Qry_Base = nullptr;
    platform::Dataset* Qry_R = nullptr;
    platform::Dataset* Qry_FitType = nullptr;
    platform::DbNavigator* DBNavigator_M = nullptr;
    platform::DataGrid* DGrid_M = nullptr;
    platform::report::Report* PrintDBGridEh_M = nullptr;
    EditorPanel* Pnl_Edit = nullptr;

private:
    /// OpenBaseData's reading, again from "刷新".
    void ReadBaseData();

    int m_keyWidth;
    QList<FieldView> m_shown;
    platform::Dataset* m_list = nullptr;
    QToolButton* m_reread = nullptr;  ///< "刷新", shown while the rows were not read
    QString m_recordNoun;
};

}  // namespace masterdata
