#pragma once
// The designer's property panel, in three groups:
//   对象  the selected object (when exactly one is selected): name, content
//         (a check box's value),
//         position and size (a line: both ends), font, alignment, word wrap,
//         frame, format, line width, picture source;
//   区段  the current band: height, dataset (master data);
//   页面  the report's title, paper, orientation and margins.
// An editor's change is one edit of the session when it is confirmed
// (Enter, leaving the editor, a choice in a list); a change the template
// cannot take is refused with a message and the editor shows the old value.
#include "ObjectRef.h"
#include "ReportTemplate.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace platform::report {

class DesignScene;
class DesignSession;

class PropertyPanel : public QWidget {
    Q_OBJECT
public:
    explicit PropertyPanel(DesignScene& scene, QWidget* parent = nullptr);

    /// Shows the selection, band and page as they are now.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* buildObjectGroup();
    QGroupBox* buildBandGroup();
    QGroupBox* buildPageGroup();
    QDoubleSpinBox* spin(const char* name, double min, double max, void (PropertyPanel::*commit)());
    QCheckBox* check(const char* name, const QString& caption, void (PropertyPanel::*commit)());
    void showObject(const ReportObject* object);

    /// Applies `change` to the selected object; false from it: nothing changed.
    void changeObject(const std::function<bool(ReportObject&)>& change);
    void changePage(const std::function<bool(ReportTemplate&)>& change);
    void run(const std::function<void()>& edit);

    void commitName();
    void commitText();
    void commitGeometry();
    void commitFont();
    void commitAlignment();
    void commitFrame();
    void commitFormat();
    void commitPenWidth();
    void commitPicture();
    void commitBand();
    void commitTitle();
    void commitPaperChoice();
    void commitPage();

    DesignScene& m_scene;
    DesignSession& m_session;
    ObjectRef m_ref;
    bool m_updating = false;
    bool m_refusing = false;  ///< a refusal's message is up

    QGroupBox* m_objectGroup = nullptr;
    QFormLayout* m_objectForm = nullptr;
    QLineEdit* m_name = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QDoubleSpinBox* m_x = nullptr;
    QDoubleSpinBox* m_y = nullptr;
    QDoubleSpinBox* m_width = nullptr;
    QDoubleSpinBox* m_height = nullptr;
    QLabel* m_xLabel = nullptr;
    QLabel* m_yLabel = nullptr;
    QLabel* m_widthLabel = nullptr;
    QLabel* m_heightLabel = nullptr;
    QFontComboBox* m_font = nullptr;
    QDoubleSpinBox* m_fontSize = nullptr;
    QCheckBox* m_bold = nullptr;
    QCheckBox* m_italic = nullptr;
    QComboBox* m_align = nullptr;
    QComboBox* m_valign = nullptr;
    QCheckBox* m_wrap = nullptr;
    QCheckBox* m_frame[4] = {};
    int m_fontRow = -1;
    int m_frameRow = -1;
    QLineEdit* m_format = nullptr;
    QDoubleSpinBox* m_penWidth = nullptr;
    QLineEdit* m_pictureFile = nullptr;
    QLineEdit* m_pictureField = nullptr;
    QCheckBox* m_keepAspect = nullptr;

    QGroupBox* m_bandGroup = nullptr;
    QDoubleSpinBox* m_bandHeight = nullptr;
    QLineEdit* m_bandDataset = nullptr;

    QLineEdit* m_title = nullptr;
    QComboBox* m_paper = nullptr;
    QDoubleSpinBox* m_paperWidth = nullptr;
    QDoubleSpinBox* m_paperHeight = nullptr;
    QComboBox* m_orientation = nullptr;
    QDoubleSpinBox* m_margin[4] = {};
};

}  // namespace platform::report
