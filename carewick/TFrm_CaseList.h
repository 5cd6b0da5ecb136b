#pragma once
// The region and level lists of the case-record program (cities, counties,
// illnesses, appraisal levels, condition levels): a title, labelled
// data-bound editors, a record navigator and a grid on one query of the main
// connection; every posted change goes straight to the table.
//
// A new row is reset and, where the table draws its keys, given the next
// five-digit key. The navigator's delete just deletes: the query's
// before-delete event asks "确认删除吗？". A key other rows refer to can be
// neither deleted nor changed, and a row is never posted with an empty key.
// Esc closes the window, asking first about a row being typed.
#include "CaseReferences.h"
#include "FieldViews.h"
#include "TFrm_Base.h"

#include <QList>
#include <QStringList>

class QVBoxLayout;

namespace platform {
class DataGrid;
class Dataset;
class DbNavigator;
}  // namespace platform

namespace masterdata {
class EditorPanel;
}

namespace carewick {

struct CaseListEditor {
    const char* name;
    const char* label;
    const char* field;
    bool readOnly = false;
    bool check = false;  ///< a check box captioned with the label
};

struct CaseListLayout {
    const char* objectName;
    const char* caption;         ///< window caption and title label
    const char* table;
    const char* useage;          ///< the list kind written into sUseage; null: none
    const char* queryName;       ///< Qry_Main, Qry_main or qry_main
    const char* scratchName;     ///< Qry_R, Qry_r or qry_r
    const char* navigatorName;
    const char* gridName;
    bool drawsKeys;              ///< false: the user types the key
    bool enableNewRows;          ///< a new row starts valid (lEnable true)
    const char* focusAfterInsert;
    const char* deleteCaption;   ///< "确认" or "Confirm"
    CaseKeyKind keyKind;
    QStringList navigatorHints;
    QList<CaseListEditor> editors;
    QList<masterdata::FieldView> fieldViews;
};

/// The grid view of the database's row counter nID: hidden, it means nothing to the user.
masterdata::FieldView HiddenCounterView();

class TFrm_CaseList : public framework::TFrm_Base {
    Q_OBJECT
public:
    ~TFrm_CaseList() override;

    platform::Dataset* query() const { return m_query; }
    platform::DbNavigator* navigator() const { return m_navigator; }

    void Qry_MainAfterInsert(platform::Dataset& DataSet);
    void Qry_MainBeforeDelete(platform::Dataset& DataSet);
    void Qry_MainBeforePost(platform::Dataset& DataSet);

protected:
    /// A row being typed asks "数据还没有保存，要保存吗？…" (Yes/No/Cancel), as
    /// the master-data windows do.
    void closeEvent(QCloseEvent* event) override;
    TFrm_CaseList(const CaseListLayout& listLayout, QWidget* parent);

    /// The select text at opening; level lists select by their kind.
    virtual void prepareQuery();
    /// Opens the query (a county list opens its city list first).
    virtual void openQuery();
    /// Where the grid goes; a subclass may put a list beside it.
    QVBoxLayout* bodyLayout() const { return m_body; }
    platform::DataGrid* grid() const { return m_grid; }
    /// The rest of the new row after the reset (the county's city, say).
    virtual void fillNewRow(platform::Dataset& DataSet);
    void FormCreate();

    const CaseListLayout m_layout;
    platform::Dataset* m_query;
    platform::Dataset* m_scratch;

private:
    platform::DbNavigator* m_navigator;
    platform::DataGrid* m_grid;
    masterdata::EditorPanel* m_panel;
    QVBoxLayout* m_body;
};

}  // namespace carewick
