/*
 * Edits the selected object, the current band and the page through form editors. Every editor
 * commits through a commit method when its editing ends, when it is activated or when it is
 * clicked. The commit builds the new value and hands it to DesignSession, which makes it one undo
 * step; it makes none when nothing changed. refresh() fills every editor from the session and the
 * scene; it runs on selection moves, on each session change and after a refused edit. While it
 * fills them, m_updating blocks the commits it would otherwise trigger. Object commits act on
 * m_ref, which is valid only when exactly one object is selected.
 */
#include "PropertyPanel.h"

#include "BandItem.h"
#include "DesignScene.h"
#include "DesignSession.h"
#include "ReportError.h"
#include "TemplateWriter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "DialogService.h"

namespace platform::report {

namespace {

const QString kCaption = QStringLiteral("报表设计");
// This bounds every millimetre box: positions, sizes, band height, paper and margins.
constexpr double kMaxMm = 2000;
struct Paper {
    QPageSize::PageSizeId id;
    const char* name;
};
// The template keeps only the size in millimetres; these names are for the clerk.
const Paper kPapers[] = {{QPageSize::A3, "A3"},       {QPageSize::A4, "A4"},
                         {QPageSize::A5, "A5"},       {QPageSize::B5, "B5"},
                         {QPageSize::Letter, "信纸"}, {QPageSize::Legal, "法律文书纸"}};

/// "A4（210×297毫米）"
QString paperCaption(const Paper& paper)
{
    // QPageSize gives the size in millimetres, rounded for the caption; A4 reads 210 by 297.
    const QSizeF size = QPageSize::size(paper.id, QPageSize::Millimeter);
    return QStringLiteral("%1（%2×%3毫米）")
        .arg(QString::fromUtf8(paper.name))
        .arg(qRound(size.width()))
        .arg(qRound(size.height()));
}
// The order, left, top, right, bottom, matches the frame check boxes, so index i links a box to
// its bit.
const int kFrameSides[4] = {FrameLeft, FrameTop, FrameRight, FrameBottom};

void setSpin(QDoubleSpinBox* spin, double value)
{
    spin->setValue(value);
}

/// A box shows two decimals: a value it shows unchanged keeps its exact value.
double kept(const QDoubleSpinBox* spin, double exact)
{
    // For example, 10.004 mm shows as 10.00 and is kept as 10.004. If 10.01 is typed instead, the
    // difference is 0.006 and 10.01 is taken. Without this, confirming an unchanged box would
    // round the template's value and add an undo step.
    return std::abs(spin->value() - exact) < 0.005 ? exact : spin->value();
}

}  // namespace

PropertyPanel::PropertyPanel(DesignScene& scene, QWidget* parent)
    : QWidget(parent), m_scene(scene), m_session(scene.session())
{
    setObjectName(QStringLiteral("PropertyPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildObjectGroup());
    layout->addWidget(buildBandGroup());
    layout->addWidget(buildPageGroup());
    layout->addStretch(1);
    // A wheel turned to scroll the panel must not change the value under the
    // mouse: only an editor the user has clicked or tabbed into takes it.
    for (QWidget* editor : findChildren<QWidget*>()) {
        if (qobject_cast<QAbstractSpinBox*>(editor) || qobject_cast<QComboBox*>(editor)) {
            editor->setFocusPolicy(Qt::StrongFocus);
            editor->installEventFilter(this);
        }
    }
    // refresh() follows the scene's selection and every session change: edits, undo, redo and
    // opening a file.
    connect(&m_scene, &DesignScene::selectionMoved, this, &PropertyPanel::refresh);
    connect(&m_session, &DesignSession::changed, this, &PropertyPanel::refresh);
    refresh();
}

QDoubleSpinBox* PropertyPanel::spin(const char* name, double min, double max, void (PropertyPanel::*commit)())
{
    auto* s = new QDoubleSpinBox(this);
    s->setObjectName(QLatin1String(name));
    s->setRange(min, max);
    s->setDecimals(2);
    s->setKeyboardTracking(false);
    // A spin box commits on editingFinished, which comes from Enter or focus loss, not from each
    // keystroke.
    connect(s, &QDoubleSpinBox::editingFinished, this, commit);
    return s;
}

QCheckBox* PropertyPanel::check(const char* name, const QString& caption, void (PropertyPanel::*commit)())
{
    auto* c = new QCheckBox(caption, this);
    c->setObjectName(QLatin1String(name));
    // clicked fires only for the user's clicks, not for setChecked from refresh(), so filling the
    // panel does not commit.
    connect(c, &QCheckBox::clicked, this, commit);
    return c;
}

QGroupBox* PropertyPanel::buildObjectGroup()
{
    m_objectGroup = new QGroupBox(QStringLiteral("对象"), this);
    m_objectGroup->setObjectName(QStringLiteral("grp_Object"));
    m_objectForm = new QFormLayout(m_objectGroup);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("ed_Name"));
    connect(m_name, &QLineEdit::editingFinished, this, &PropertyPanel::commitName);
    m_objectForm->addRow(QStringLiteral("名称"), m_name);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("ed_Text"));
    m_text->setTabChangesFocus(true);
    m_text->setMaximumHeight(80);
    // A plain text edit has no editingFinished, so the event filter commits its text when it loses
    // focus.
    m_text->installEventFilter(this);
    m_objectForm->addRow(QStringLiteral("内容"), m_text);

    // The four boxes accept negatives because a line shows its end points in them; a negative
    // rectangle size is refused in commitGeometry.
    m_x = spin("sp_X", -kMaxMm, kMaxMm, &PropertyPanel::commitGeometry);
    m_y = spin("sp_Y", -kMaxMm, kMaxMm, &PropertyPanel::commitGeometry);
    m_width = spin("sp_Width", -kMaxMm, kMaxMm, &PropertyPanel::commitGeometry);
    m_height = spin("sp_Height", -kMaxMm, kMaxMm, &PropertyPanel::commitGeometry);
    m_xLabel = new QLabel(this);
    m_yLabel = new QLabel(this);
    m_widthLabel = new QLabel(this);
    m_heightLabel = new QLabel(this);
    m_objectForm->addRow(m_xLabel, m_x);
    m_objectForm->addRow(m_yLabel, m_y);
    m_objectForm->addRow(m_widthLabel, m_width);
    m_objectForm->addRow(m_heightLabel, m_height);

    m_font = new QFontComboBox(this);
    m_font->setObjectName(QStringLiteral("cb_Font"));
    // activated fires only for the user's choice, not for setCurrentFont in showObject().
    connect(m_font, &QComboBox::activated, this, &PropertyPanel::commitFont);
    m_objectForm->addRow(QStringLiteral("字体"), m_font);
    m_fontSize = spin("sp_FontSize", 1, 500, &PropertyPanel::commitFont);
    m_bold = check("ck_Bold", QStringLiteral("粗体"), &PropertyPanel::commitFont);
    m_italic = check("ck_Italic", QStringLiteral("斜体"), &PropertyPanel::commitFont);
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(m_fontSize);
    fontRow->addWidget(m_bold);
    fontRow->addWidget(m_italic);
    m_objectForm->addRow(QStringLiteral("字号"), fontRow);
    // The row index is kept because this row's field is a layout and not a widget, so only
    // setRowVisible by row can hide it.
    m_fontRow = m_objectForm->rowCount() - 1;

    m_align = new QComboBox(this);
    m_align->setObjectName(QStringLiteral("cb_Align"));
    // Each entry holds its Qt alignment flag; commitAlignment ORs the two combos' flags together.
    m_align->addItem(QStringLiteral("左对齐"), int(Qt::AlignLeft));
    m_align->addItem(QStringLiteral("居中"), int(Qt::AlignHCenter));
    m_align->addItem(QStringLiteral("右对齐"), int(Qt::AlignRight));
    connect(m_align, &QComboBox::activated, this, &PropertyPanel::commitAlignment);
    m_objectForm->addRow(QStringLiteral("水平对齐"), m_align);
    m_valign = new QComboBox(this);
    m_valign->setObjectName(QStringLiteral("cb_VAlign"));
    m_valign->addItem(QStringLiteral("靠上"), int(Qt::AlignTop));
    m_valign->addItem(QStringLiteral("居中"), int(Qt::AlignVCenter));
    m_valign->addItem(QStringLiteral("靠下"), int(Qt::AlignBottom));
    connect(m_valign, &QComboBox::activated, this, &PropertyPanel::commitAlignment);
    m_objectForm->addRow(QStringLiteral("垂直对齐"), m_valign);
    m_wrap = check("ck_Wrap", QStringLiteral("自动换行"), &PropertyPanel::commitAlignment);
    m_objectForm->addRow(QString(), m_wrap);

    auto* frameRow = new QHBoxLayout;
    const char* frameNames[4] = {"ck_FrameLeft", "ck_FrameTop", "ck_FrameRight", "ck_FrameBottom"};
    const QString frameCaptions[4] = {QStringLiteral("左"), QStringLiteral("上"), QStringLiteral("右"),
                                      QStringLiteral("下")};
    for (int i = 0; i < 4; ++i) {
        m_frame[i] = check(frameNames[i], frameCaptions[i], &PropertyPanel::commitFrame);
        frameRow->addWidget(m_frame[i]);
    }
    m_objectForm->addRow(QStringLiteral("边框"), frameRow);
    // The same holds for the frame row: it is a layout and is hidden by its row index.
    m_frameRow = m_objectForm->rowCount() - 1;

    m_format = new QLineEdit(this);
    m_format->setObjectName(QStringLiteral("ed_Format"));
    m_format->setPlaceholderText(QStringLiteral("#,##0.00 或 yyyy-MM-dd"));
    connect(m_format, &QLineEdit::editingFinished, this, &PropertyPanel::commitFormat);
    m_objectForm->addRow(QStringLiteral("格式"), m_format);

    m_penWidth = spin("sp_PenWidth", 0.01, 50, &PropertyPanel::commitPenWidth);
    m_objectForm->addRow(QStringLiteral("线宽"), m_penWidth);

    m_pictureFile = new QLineEdit(this);
    m_pictureFile->setObjectName(QStringLiteral("ed_PictureFile"));
    connect(m_pictureFile, &QLineEdit::editingFinished, this, &PropertyPanel::commitPicture);
    m_objectForm->addRow(QStringLiteral("图片文件"), m_pictureFile);
    m_pictureField = new QLineEdit(this);
    m_pictureField->setObjectName(QStringLiteral("ed_PictureField"));
    m_pictureField->setPlaceholderText(QStringLiteral("数据集.字段"));
    connect(m_pictureField, &QLineEdit::editingFinished, this, &PropertyPanel::commitPicture);
    m_objectForm->addRow(QStringLiteral("图片字段"), m_pictureField);
    m_keepAspect = check("ck_KeepAspect", QStringLiteral("保持比例"), &PropertyPanel::commitPicture);
    m_objectForm->addRow(QString(), m_keepAspect);
    return m_objectGroup;
}

QGroupBox* PropertyPanel::buildBandGroup()
{
    m_bandGroup = new QGroupBox(QStringLiteral("区段"), this);
    m_bandGroup->setObjectName(QStringLiteral("grp_Band"));
    auto* form = new QFormLayout(m_bandGroup);
    m_bandHeight = spin("sp_BandHeight", 0, kMaxMm, &PropertyPanel::commitBand);
    form->addRow(QStringLiteral("高度"), m_bandHeight);
    m_bandDataset = new QLineEdit(this);
    m_bandDataset->setObjectName(QStringLiteral("ed_BandDataset"));
    connect(m_bandDataset, &QLineEdit::editingFinished, this, &PropertyPanel::commitBand);
    form->addRow(QStringLiteral("数据集"), m_bandDataset);
    return m_bandGroup;
}

QGroupBox* PropertyPanel::buildPageGroup()
{
    auto* group = new QGroupBox(QStringLiteral("页面"), this);
    group->setObjectName(QStringLiteral("grp_Page"));
    auto* form = new QFormLayout(group);
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("ed_Title"));
    connect(m_title, &QLineEdit::editingFinished, this, &PropertyPanel::commitTitle);
    form->addRow(QStringLiteral("标题"), m_title);

    m_paper = new QComboBox(this);
    m_paper->setObjectName(QStringLiteral("cb_Paper"));
    for (const Paper& paper : kPapers)
        m_paper->addItem(paperCaption(paper), int(paper.id));
    // "Custom" is last, and refresh() selects it whenever the page matches none of the listed
    // papers.
    m_paper->addItem(QStringLiteral("自定义"), int(QPageSize::Custom));
    connect(m_paper, &QComboBox::activated, this, &PropertyPanel::commitPaperChoice);
    form->addRow(QStringLiteral("纸张"), m_paper);
    m_paperWidth = spin("sp_PaperWidth", 1, kMaxMm, &PropertyPanel::commitPage);
    m_paperHeight = spin("sp_PaperHeight", 1, kMaxMm, &PropertyPanel::commitPage);
    form->addRow(QStringLiteral("纸宽"), m_paperWidth);
    form->addRow(QStringLiteral("纸高"), m_paperHeight);
    m_orientation = new QComboBox(this);
    m_orientation->setObjectName(QStringLiteral("cb_Orientation"));
    m_orientation->addItems({QStringLiteral("纵向"), QStringLiteral("横向")});
    // Index 0 is portrait and 1 landscape, as refresh() sets and commitPage reads.
    connect(m_orientation, &QComboBox::activated, this, &PropertyPanel::commitPage);
    form->addRow(QStringLiteral("方向"), m_orientation);
    const char* marginNames[4] = {"sp_MarginLeft", "sp_MarginTop", "sp_MarginRight", "sp_MarginBottom"};
    const QString marginCaptions[4] = {QStringLiteral("左边距"), QStringLiteral("上边距"), QStringLiteral("右边距"),
                                       QStringLiteral("下边距")};
    for (int i = 0; i < 4; ++i) {
        m_margin[i] = spin(marginNames[i], 0, kMaxMm, &PropertyPanel::commitPage);
        form->addRow(marginCaptions[i], m_margin[i]);
    }
    return group;
}

void PropertyPanel::refresh()
{
    // Setting editor values here may emit signals; m_updating makes run() drop the commits they
    // would start.
    m_updating = true;
    const QList<ObjectRef> selection = m_scene.selectedRefs();
    // With no object or several selected, m_ref stays invalid, object() gives nullptr, and the
    // object group is disabled.
    m_ref = selection.size() == 1 ? selection.first() : ObjectRef{};
    showObject(m_session.object(m_ref));

    const ReportTemplate& t = m_session.reportTemplate();
    const int band = m_scene.currentBand();
    // The scene's current band is checked against the template, since the band may not exist any
    // more after an undo or removal.
    m_bandGroup->setEnabled(band >= 0 && band < int(t.bands.size()));
    if (m_bandGroup->isEnabled()) {
        const Band& b = t.bands[size_t(band)];
        m_bandGroup->setTitle(QStringLiteral("区段：%1").arg(BandItem::caption(b.kind)));
        setSpin(m_bandHeight, b.heightMm);
        m_bandDataset->setText(b.dataset);
        // Only a master data band has a dataset to edit.
        m_bandDataset->setEnabled(b.kind == BandKind::MasterData);
    } else {
        m_bandGroup->setTitle(QStringLiteral("区段"));
    }

    m_title->setText(t.title);
    // The paper is the custom entry unless the page's width and height equal a listed paper's
    // exactly, in millimetres. If several matched, the last would win.
    int paper = m_paper->count() - 1;
    for (int i = 0; i < int(std::size(kPapers)); ++i) {
        const QSizeF size = QPageSize::size(kPapers[i].id, QPageSize::Millimeter);
        if (size.width() == t.page.paperWidthMm && size.height() == t.page.paperHeightMm)
            paper = i;
    }
    m_paper->setCurrentIndex(paper);
    setSpin(m_paperWidth, t.page.paperWidthMm);
    setSpin(m_paperHeight, t.page.paperHeightMm);
    m_orientation->setCurrentIndex(t.page.landscape ? 1 : 0);
    const double margins[4] = {t.page.marginsMm.left(), t.page.marginsMm.top(), t.page.marginsMm.right(),
                               t.page.marginsMm.bottom()};
    for (int i = 0; i < 4; ++i)
        setSpin(m_margin[i], margins[i]);
    m_updating = false;
}

void PropertyPanel::showObject(const ReportObject* o)
{
    m_objectGroup->setEnabled(o != nullptr);
    const bool text = o && o->kind == ReportObject::Kind::Text;
    const bool picture = o && o->kind == ReportObject::Kind::Picture;
    const bool line = o && o->kind == ReportObject::Kind::Line;
    const bool checkBox = o && o->kind == ReportObject::Kind::CheckBox;
    const auto show = [this](QWidget* w, bool visible) { m_objectForm->setRowVisible(w, visible); };
    // With no object every row stays visible (the group is disabled), so the form keeps its
    // layout.
    show(m_text, !o || text || checkBox);
    // A check box's content is its value: ticked when that is true.
    m_objectForm->labelForField(m_text)->setProperty("text", checkBox ? QStringLiteral("值") : QStringLiteral("内容"));
    for (QWidget* w : {static_cast<QWidget*>(m_font), static_cast<QWidget*>(m_align),
                       static_cast<QWidget*>(m_valign), static_cast<QWidget*>(m_wrap), static_cast<QWidget*>(m_format)})
        show(w, !o || text);
    m_objectForm->setRowVisible(m_fontRow, !o || text);
    m_objectForm->setRowVisible(m_frameRow, !o || text);
    show(m_penWidth, line);
    show(m_pictureFile, picture);
    show(m_pictureField, picture);
    show(m_keepAspect, picture);
    m_xLabel->setText(line ? QStringLiteral("起点X") : QStringLiteral("左"));
    m_yLabel->setText(line ? QStringLiteral("起点Y") : QStringLiteral("上"));
    m_widthLabel->setText(line ? QStringLiteral("终点X") : QStringLiteral("宽"));
    m_heightLabel->setText(line ? QStringLiteral("终点Y") : QStringLiteral("高"));
    // With no object only the name and content are cleared; the other editors keep their last
    // values, disabled.
    if (!o) {
        m_name->clear();
        m_text->clear();
        return;
    }
    m_name->setText(o->name);
    // A line fills the four geometry boxes with its start and end points, which match the labels
    // set above.
    if (line) {
        setSpin(m_x, o->lineMm.x1());
        setSpin(m_y, o->lineMm.y1());
        setSpin(m_width, o->lineMm.x2());
        setSpin(m_height, o->lineMm.y2());
        setSpin(m_penWidth, o->penWidthMm);
        return;
    }
    setSpin(m_x, o->rectMm.x());
    setSpin(m_y, o->rectMm.y());
    setSpin(m_width, o->rectMm.width());
    setSpin(m_height, o->rectMm.height());
    if (picture) {
        // The file and the field are exclusive: a picture with a field shows no file, and one
        // without shows no field.
        m_pictureFile->setText(o->pictureField.isEmpty() ? TemplateWriter::textSource(o->pictureFile) : QString());
        m_pictureField->setText(o->pictureField.isEmpty() ? QString() : o->pictureDataset + u'.' + o->pictureField);
        m_keepAspect->setChecked(o->keepAspect);
        return;
    }
    if (checkBox) {
        m_text->setPlainText(TemplateWriter::textSource(o->text));
        return;
    }
    m_text->setPlainText(TemplateWriter::textSource(o->text));
    m_font->setCurrentFont(o->font);
    setSpin(m_fontSize, o->font.pointSizeF());
    m_bold->setChecked(o->font.bold());
    m_italic->setChecked(o->font.italic());
    // An alignment missing from the list gives findData -1, and max(0, ...) falls back to the
    // first entry.
    m_align->setCurrentIndex(std::max(0, m_align->findData(int(o->alignment & Qt::AlignHorizontal_Mask))));
    m_valign->setCurrentIndex(std::max(0, m_valign->findData(int(o->alignment & Qt::AlignVertical_Mask))));
    m_wrap->setChecked(o->wrap);
    for (int i = 0; i < 4; ++i)
        m_frame[i]->setChecked(o->frame & kFrameSides[i]);
    m_format->setText(o->format);
}

bool PropertyPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text && event->type() == QEvent::FocusOut)
        commitText();
    // Returning true keeps the wheel from the unfocused editor. Leaving the event ignored lets Qt
    // pass it on to the parent, so the panel scrolls instead.
    if (event->type() == QEvent::Wheel && watched->isWidgetType() && !static_cast<QWidget*>(watched)->hasFocus()) {
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PropertyPanel::run(const std::function<void()>& edit)
{
    // m_updating covers refresh() filling the editors, and m_refusing covers the error box shown
    // for a refusal.
    if (m_updating || m_refusing)
        return;
    try {
        edit();
    } catch (const ReportError& e) {
        // The message box takes the focus, and the editor reports its
        // editing finished once more on losing it: one refusal, one box.
        m_refusing = true;
        platform::dialogs().error(e.message(), kCaption);
        m_refusing = false;
        // refresh() puts the editors back to the template's values, so the refused input no longer
        // shows.
        refresh();
    }
}

void PropertyPanel::changeObject(const std::function<bool(ReportObject&)>& change)
{
    run([&] {
        // The object is looked up when the commit runs; an invalid m_ref or a missing object makes
        // the commit a no-op.
        const ReportObject* current = m_session.object(m_ref);
        if (!current)
            return;
        ReportObject changed = *current;
        // The change returns false when nothing differs, and then no undo step is made.
        if (change(changed))
            m_session.setObject(m_ref, changed);
    });
}

void PropertyPanel::changePage(const std::function<bool(ReportTemplate&)>& change)
{
    run([&] {
        // The change runs first on a scratch copy only to learn whether it changes anything; when
        // it does, it runs again inside the session's edit. Both runs read the same editor values,
        // so they make the same change.
        ReportTemplate copy = m_session.reportTemplate();
        if (change(copy))
            m_session.edit(QStringLiteral("页面设置"), [&](ReportTemplate& t) { change(t); });
    });
}

void PropertyPanel::commitName()
{
    changeObject([this](ReportObject& o) {
        // The name is trimmed before comparing, so added spaces alone make no step.
        const QString name = m_name->text().trimmed();
        if (name == o.name)
            return false;
        o.name = name;
        return true;
    });
}

void PropertyPanel::commitText()
{
    changeObject([this](ReportObject& o) {
        // Only texts and check boxes have content; other kinds ignore this commit.
        if (o.kind != ReportObject::Kind::Text && o.kind != ReportObject::Kind::CheckBox)
            return false;
        const QString source = m_text->toPlainText();
        // The editor's text is compared with the object's source form, so refocusing an unchanged
        // text makes no step.
        if (source == TemplateWriter::textSource(o.text))
            return false;
        o.text = TextTemplate::parse(source);
        return true;
    });
}

void PropertyPanel::commitGeometry()
{
    changeObject([this](ReportObject& o) {
        if (o.kind == ReportObject::Kind::Line) {
            // Each coordinate goes through kept, so a box showing its rounded value leaves that
            // coordinate exact.
            const QLineF line(kept(m_x, o.lineMm.x1()), kept(m_y, o.lineMm.y1()), kept(m_width, o.lineMm.x2()),
                              kept(m_height, o.lineMm.y2()));
            if (line == o.lineMm)
                return false;
            o.lineMm = line;
            return true;
        }
        // The boxes accept negatives for lines, so a negative width or height of a rectangle is
        // refused here.
        if (m_width->value() < 0 || m_height->value() < 0)
            throw ReportError(QStringLiteral("宽和高不能小于 0。"));
        const QRectF rect(kept(m_x, o.rectMm.x()), kept(m_y, o.rectMm.y()), kept(m_width, o.rectMm.width()),
                          kept(m_height, o.rectMm.height()));
        if (rect == o.rectMm)
            return false;
        o.rectMm = rect;
        return true;
    });
}

void PropertyPanel::commitFont()
{
    changeObject([this](ReportObject& o) {
        QFont font = o.font;
        // The family list is replaced only when the combo shows another family, so confirming the
        // same family keeps the font's own families.
        if (m_font->currentFont().family() != font.family())
            font.setFamilies({m_font->currentFont().family()});
        font.setPointSizeF(m_fontSize->value());
        font.setBold(m_bold->isChecked());
        font.setItalic(m_italic->isChecked());
        // No step is made only when both the font and its family list are unchanged.
        if (font == o.font && font.families() == o.font.families())
            return false;
        o.font = font;
        return true;
    });
}

void PropertyPanel::commitAlignment()
{
    changeObject([this](ReportObject& o) {
        // For example, Centre plus Top gives AlignHCenter | AlignTop.
        const int alignment = m_align->currentData().toInt() | m_valign->currentData().toInt();
        if (alignment == o.alignment && m_wrap->isChecked() == o.wrap)
            return false;
        o.alignment = alignment;
        o.wrap = m_wrap->isChecked();
        return true;
    });
}

void PropertyPanel::commitFrame()
{
    changeObject([this](ReportObject& o) {
        // The frame is rebuilt from all four boxes, so any one click sets the whole frame.
        int frame = FrameNone;
        for (int i = 0; i < 4; ++i) {
            if (m_frame[i]->isChecked())
                frame |= kFrameSides[i];
        }
        if (frame == o.frame)
            return false;
        o.frame = frame;
        return true;
    });
}

void PropertyPanel::commitFormat()
{
    changeObject([this](ReportObject& o) {
        if (m_format->text() == o.format)
            return false;
        o.format = m_format->text();
        return true;
    });
}

void PropertyPanel::commitPenWidth()
{
    changeObject([this](ReportObject& o) {
        // kept makes the comparison ignore the box's rounding, but a changed width is taken
        // exactly as the box shows it.
        if (kept(m_penWidth, o.penWidthMm) == o.penWidthMm)
            return false;
        o.penWidthMm = m_penWidth->value();
        return true;
    });
}

void PropertyPanel::commitPicture()
{
    changeObject([this](ReportObject& o) {
        if (o.kind != ReportObject::Kind::Picture)
            return false;
        // The object before the change is kept to tell whether anything differs at the end.
        ReportObject before = o;
        const QString field = m_pictureField->text().trimmed();
        // An empty field means a picture taken from a file: dataset and field are cleared and the
        // file text is parsed.
        if (field.isEmpty()) {
            o.pictureDataset.clear();
            o.pictureField.clear();
            o.pictureFile = TextTemplate::parse(m_pictureFile->text());
        } else {
            const Expression e = Expression::parse(field);
            // The field must parse as a plain dataset.field expression with no format; anything
            // else is refused with a ReportError.
            if (e.kind != Expression::Kind::Field || !e.format.isEmpty())
                throw ReportError(QStringLiteral("图片字段应写成 数据集.字段"));
            o.pictureDataset = e.dataset;
            o.pictureField = e.field;
            o.pictureFile = TextTemplate();
        }
        o.keepAspect = m_keepAspect->isChecked();
        // File texts are compared by their source form, the same form the editor shows.
        return TemplateWriter::textSource(before.pictureFile) != TemplateWriter::textSource(o.pictureFile)
               || before.pictureDataset != o.pictureDataset || before.pictureField != o.pictureField
               || before.keepAspect != o.keepAspect;
    });
}

void PropertyPanel::commitBand()
{
    // The band is read once, before run, and the range check guards against it having gone from
    // the template.
    const int band = m_scene.currentBand();
    run([&] {
        if (band < 0 || band >= int(m_session.reportTemplate().bands.size()))
            return;
        const Band& b = m_session.reportTemplate().bands[size_t(band)];
        // Bands other than master data always get an empty dataset, while a master data band must
        // have one.
        const QString dataset = b.kind == BandKind::MasterData ? m_bandDataset->text().trimmed() : QString();
        if (b.kind == BandKind::MasterData && dataset.isEmpty())
            throw ReportError(QStringLiteral("主数据区段要指定数据集。"));
        // kept leaves the exact height when the box still shows it, so confirming an unchanged
        // height, with the same dataset, makes no step.
        const double height = kept(m_bandHeight, b.heightMm);
        if (b.heightMm == height && b.dataset == dataset)
            return;
        // Height and dataset change together, as one undo step.
        m_session.edit(QStringLiteral("修改区段"), [&](ReportTemplate& t) {
            t.bands[size_t(band)].heightMm = height;
            t.bands[size_t(band)].dataset = dataset;
        });
    });
}

void PropertyPanel::commitTitle()
{
    changePage([this](ReportTemplate& t) {
        if (m_title->text() == t.title)
            return false;
        t.title = m_title->text();
        return true;
    });
}

void PropertyPanel::commitPaperChoice()
{
    const auto id = QPageSize::PageSizeId(m_paper->currentData().toInt());
    // Choosing "Custom" is no edit, because the page keeps its current width and height.
    if (id == QPageSize::Custom)
        return;  // the width and height boxes say what it is
    const QSizeF size = QPageSize::size(id, QPageSize::Millimeter);
    changePage([size](ReportTemplate& t) {
        // Choosing the paper the page already has makes no step.
        if (t.page.paperWidthMm == size.width() && t.page.paperHeightMm == size.height())
            return false;
        t.page.paperWidthMm = size.width();
        t.page.paperHeightMm = size.height();
        return true;
    });
}

void PropertyPanel::commitPage()
{
    changePage([this](ReportTemplate& t) {
        // The page is rebuilt from every page box at once, so any one of them commits the whole
        // page setup.
        PageSetup page = t.page;
        page.paperWidthMm = kept(m_paperWidth, t.page.paperWidthMm);
        page.paperHeightMm = kept(m_paperHeight, t.page.paperHeightMm);
        page.landscape = m_orientation->currentIndex() == 1;
        const QMarginsF& m = t.page.marginsMm;
        page.marginsMm = QMarginsF(kept(m_margin[0], m.left()), kept(m_margin[1], m.top()), kept(m_margin[2], m.right()),
                                   kept(m_margin[3], m.bottom()));
        // No step is made when every value matches the page as it stands.
        if (page.paperWidthMm == t.page.paperWidthMm && page.paperHeightMm == t.page.paperHeightMm
            && page.landscape == t.page.landscape && page.marginsMm == t.page.marginsMm)
            return false;
        t.page = page;
        return true;
    });
}

}  // namespace platform::report
