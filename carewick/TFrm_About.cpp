/*
 * Builds the About dialog in code. A 64-pixel help glyph sits on the left and a read-only text box
 * with the program name and its contents on the right. An OK button below accepts the dialog.
 */
#include "TFrm_About.h"

#include "GuardedCommand.h"
#include "ImageList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace carewick {

TFrm_About::TFrm_About(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_About"));
    setWindowTitle(QStringLiteral("关于"));
    // Only a title, system menu and close button are requested, so no other title-bar buttons are
    // asked for.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* img_Main = new QLabel(this);
    img_Main->setObjectName(QStringLiteral("img_Main"));
    img_Main->setPixmap(platform::ImageList::glyphPixmap(platform::Glyph::Help, 64));

    auto* txt_Info = new QPlainTextEdit(this);
    txt_Info->setObjectName(QStringLiteral("txt_Info"));
    // Read-only so the information can be selected and copied but not changed.
    txt_Info->setReadOnly(true);
    txt_Info->setPlainText(QStringLiteral("残疾军人病例管理系统\n\n"
                                          "病例登记、用药指导、查治记录、历史记录、评残报表，\n"
                                          "地市、县区、病症类型、鉴定级别与病情表现资料。\n\n"
                                          "澄川软件"));

    auto* cmd_OK = new QPushButton(QStringLiteral("&Y确 定"), this);
    cmd_OK->setObjectName(QStringLiteral("cmd_OK"));
    cmd_OK->setDefault(true);
    framework::ConnectCommand(cmd_OK, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(img_Main, 0, Qt::AlignTop);
    // Stretch 1 gives the text all extra width; the picture keeps its size at the top.
    top->addWidget(txt_Info, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(cmd_OK, 0, Qt::AlignRight);
    // Initial size only; the layout can still grow the dialog to fit its contents.
    resize(420, 240);
}

}  // namespace carewick
