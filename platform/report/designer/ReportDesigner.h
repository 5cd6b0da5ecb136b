#pragma once
// The report designer: a window of its own on one template file.
//
//   left    the palette (lst_Palette) and the variables and fields of the
//           window that opened it (tv_Fields)
//   middle  the page at true size with its bands and objects (DesignView)
//   right   the property panel (PropertyPanel)
//
// Tool-bar actions carry object names for tests: act_Save, act_Preview,
// act_Undo, act_Redo, act_Copy, act_Paste, act_Delete, act_SnapToGrid,
// act_AddBand (a menu of the bands the template lacks), act_RemoveBand,
// act_Close. Every edit is one step of undo (Ctrl+Z, Ctrl+Y).
//
// Preview lays the template out as it is in the designer with the opening
// window's report (its data and variables), without saving it. Closing
// with changes asks whether to save them (是/否/取消).
//
//   ReportDesigner::design(path, designerData, parent);   // a template it cannot read: the reader's message
#include "DesignSession.h"
#include "DesignerData.h"

#include <QDialog>

#include <vector>

class QAction;
class QToolBar;

namespace platform::report {

class DesignPalette;
class DesignScene;
class DesignView;
class FieldList;
class PropertyPanel;
struct ReportObject;

class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    /// Opens the file; throws ReportError with the reader's message.
    ReportDesigner(const QString& path, DesignerData designerData, QWidget* parent = nullptr);
    ~ReportDesigner() override;

    /// Designs the template at `path` in a modal window (through the
    /// dialog service). A template it cannot read gets the reader's message.
    /// True when the template was saved; the report in `data`, when it had
    /// this file loaded, then holds the saved template.
    static bool design(const QString& path, const DesignerData& designerData, QWidget* parent);

    DesignSession& session() { return *m_session; }
    DesignScene& scene() { return *m_scene; }
    DesignView* view() const { return m_view; }
    /// Saved at least once while open.
    bool wasSaved() const { return m_saved; }

    /// Saves; a failure is reported and false.
    bool save();

public slots:
    /// Asks about unsaved changes first; stays open on 取消.
    void reject() override;

private:
    QAction* addTool(const char* name, const QString& text, void (ReportDesigner::*slot)());
    void buildBandMenu();
    void updateCaption();
    bool confirmClose();
    void preview();
    void copy();
    /// The band new objects go into; -1 (after telling the clerk) when the template has none.
    int bandToAddTo();
    void paste();
    void deleteSelection();
    void removeBand();
    void insertExpression(const QString& expression);
    /// A palette entry chosen by keyboard: a new object at the top left of
    /// the band, selected, and the page focused so the arrows move it on.
    void addFromPalette(DesignSession::NewObject kind);

    DesignerData m_data;
    DesignSession* m_session = nullptr;
    DesignScene* m_scene = nullptr;
    DesignView* m_view = nullptr;
    DesignPalette* m_palette = nullptr;
    FieldList* m_fields = nullptr;
    PropertyPanel* m_properties = nullptr;
    QToolBar* m_toolBar = nullptr;
    QAction* m_addBand = nullptr;
    std::vector<ReportObject> m_clipboard;
    bool m_saved = false;
};

}  // namespace platform::report
