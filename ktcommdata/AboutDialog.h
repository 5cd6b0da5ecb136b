#pragma once
// The About box: the caption as window title, the product and edition
// titles, the version text and the non-empty OEM texts, one a line.
//
// Component names: "Frm_AboutKtSystems", "lbl_ProductTitle",
// "lbl_EditionTitle", "lbl_VersionText", "lbl_OemText1".."lbl_OemText10"
// (only those with text), "cmd_OK".
#include <QDialog>

namespace framework {
struct _OemInfo;
}

namespace ktcommdata {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    AboutDialog(const QString& caption, const QString& productTitle, const QString& editionTitle,
                const QString& versionText, const framework::_OemInfo* oemInfo, QWidget* parent = nullptr);
};

}  // namespace ktcommdata
