/*
 * Builds the About box as one vertical column of mouse-selectable labels, ending in an OK button
 * that accepts the dialog; showing it is left to the caller. The three fixed labels always exist
 * but are hidden when their text is empty. OEM labels are created only for non-empty texts and are
 * numbered by slot, so an empty slot leaves a gap in the names.
 */
#include "AboutDialog.h"

#include "KtDefineTypes.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ktcommdata {

AboutDialog::AboutDialog(const QString& caption, const QString& productTitle, const QString& editionTitle,
                         const QString& versionText, const framework::_OemInfo* oemInfo, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_AboutKtSystems"));
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    // Adds one label and returns it, so the title line can take its own font.
    const auto addLine = [this, layout](const QString& name, const QString& text) {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setHidden(text.isEmpty());
        layout->addWidget(label);
        return label;
    };
    QFont titleFont = font();
    // The title is 1.5 times the dialog's font and bold: 10 pt becomes 15 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    addLine(QStringLiteral("lbl_ProductTitle"), productTitle)->setFont(titleFont);
    addLine(QStringLiteral("lbl_EditionTitle"), editionTitle);
    addLine(QStringLiteral("lbl_VersionText"), versionText);
    if (oemInfo) {
        // The label suffix is the slot index plus one. If slot 2 is empty, the labels run
        // lbl_OemText1, lbl_OemText2, lbl_OemText4.
        for (int i = 0; i < int(oemInfo->sOemText.size()); ++i) {
            if (!oemInfo->sOemText[i].isEmpty())
                addLine(QStringLiteral("lbl_OemText%1").arg(i + 1), oemInfo->sOemText[i]);
        }
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmd_OK"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

}  // namespace ktcommdata
