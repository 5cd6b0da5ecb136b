#include "TFrm_bill.h"

#include "ApplicationSetup.h"
#include "Connection.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "DialogService.h"
#include "GuardedCommand.h"
#include "Kt_DataFunction.h"
#include "StoredPhoto.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace framegrab {

TFrm_bill::TFrm_bill(platform::Connection& connection, QWidget* parent) : QDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("Frm_bill"));
    setWindowTitle(QStringLiteral("查询流水"));
    setFixedSize(580, 361);
    // The windows' font, as every window of the suite has: the captions and
    // numbers are laid out in one installed font, never a Latin font with a
    // second one looked up for the Chinese characters.
    setFont(framework::WindowFont());
    qry_main = new platform::Dataset(&connection, this);
    qry_main->setObjectName(QStringLiteral("qry_main"));
    qry_main->setUpdateTable(QStringLiteral("VidioBill"));
    qry_main->setKeyFields({QStringLiteral("sID")});
    qry_main->events().beforeDelete = [](platform::Dataset&) {
        if (!platform::dialogs().confirmDelete(QStringLiteral("删除记录吗？"), QStringLiteral("确认")))
            platform::Dataset::abort();
    };

    grd_main = new platform::DataGrid(this);
    grd_main->setObjectName(QStringLiteral("grd_main"));
    grd_main->setGeometry(8, 8, 360, 300);
    grd_main->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_main->setInsertAllowed(false);
    grd_main->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    framework::ConnectCommand(grd_main, &QAbstractItemView::doubleClicked, this, &TFrm_bill::btn_okClick);
    grd_main->installEventFilter(this);

    img_main = new QLabel(this);
    img_main->setObjectName(QStringLiteral("img_main"));
    img_main->setGeometry(378, 8, 193, 273);
    img_main->setScaledContents(true);
    img_main->setFrameShape(QFrame::Box);

    btn_ok = new QPushButton(QStringLiteral("选择"), this);
    btn_ok->setObjectName(QStringLiteral("btn_ok"));
    btn_ok->setGeometry(378, 318, 90, 32);
    btn_cancel = new QPushButton(QStringLiteral("取消"), this);
    btn_cancel->setObjectName(QStringLiteral("btn_cancel"));
    btn_cancel->setGeometry(478, 318, 90, 32);
    framework::ConnectCommand(btn_ok, &QPushButton::clicked, this, &TFrm_bill::btn_okClick);
    framework::ConnectCommand(btn_cancel, &QPushButton::clicked, this, &TFrm_bill::btn_cancelClick);
}

bool TFrm_bill::ShowBill(QString& caseNumber)
{
    // The columns first, so the grid lays its rows out once, when they come.
    // All three stay in view whatever a case number's length: 住院编号 and
    // 检测医师 keep their widths, and the case number takes the rest of the
    // grid, a long one (a GUID) shortened in its middle, where numbers of
    // one series differ least.
    grd_main->setColumns({
        {QStringLiteral("sID"), QStringLiteral("sID"), QStringLiteral("病例编号"), true, false, 16, false},
        {QStringLiteral("shospital"), QStringLiteral("shospital"), QStringLiteral("住院编号"), true, false, 13, std::nullopt},
        {QStringLiteral("sHandler"), QStringLiteral("sHandler"), QStringLiteral("检测医师"), true, false, 9, std::nullopt},
    });
    grd_main->setTextElideMode(Qt::ElideMiddle);
    grd_main->setReadOnly(false);
    grd_main->setDeleteAllowed(true);
    qry_main->setSql(QStringLiteral("select sID, shospital, sHandler from VidioBill"));
    qry_main->open();
    grd_main->setDataset(qry_main);
    grd_main->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The photo follows the current row from here on (opening already made the first row current).
    if (!m_picturesFollowRows) {
        framework::ConnectCommand(qry_main, &platform::Dataset::currentChanged, this, &TFrm_bill::showPicture);
        m_picturesFollowRows = true;
    }
    showPicture();
    const bool chosenOk = platform::dialogs().execModal(*this) == QDialog::Accepted;
    caseNumber = m_chosen;
    return chosenOk;
}

void TFrm_bill::showPicture()
{
    const QString key = framework::GetFieldValue(qry_main, QStringLiteral("sID"), QString()).toString();
    QImage image;
    if (!key.isEmpty())
        image = ReadStoredPhoto(m_connection, key);
    img_main->setPixmap(QPixmap::fromImage(std::move(image)));
}

void TFrm_bill::btn_okClick()
{
    m_chosen = framework::GetFieldValue(qry_main, QStringLiteral("sID"), QString()).toString();
    if (m_chosen.isEmpty())
        reject();
    else
        accept();
}

void TFrm_bill::btn_cancelClick() { reject(); }

bool TFrm_bill::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grd_main && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            framework::RunCommand([this] { btn_okClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace framegrab
