/*
 * Builds the data module according to its layout: two connections always and a third outside the
 * Server layout, a scratch query on the main connection and a configuration query on the local
 * one, two image lists outside the Linkset layout, and the named grid styles. Connections and
 * queries are QObject children of the module and go with it; the image lists are owned through
 * unique_ptr. The style sheet only names styles, which addStyles() puts in the repository first.
 */
#include "TDM_Base.h"

#include "Connection.h"
#include "Dataset.h"
#include "ScreenFont.h"

#include <QColor>
#include <QFont>

namespace framework {

namespace {

/// The styles' font, under the installed family the windows' look-up finds
/// for it, so a grid's captions show in the windows' Chinese font.
QFont sansSerif(int pixelSize, bool bold)
{
    // Every style font asks ScreenFont for this family at a size in pixels.
    return platform::ScreenFont(QStringLiteral("MS Sans Serif"), pixelSize, bold);
}

platform::GridStyle makeStyle(const char* name, QColor background, QColor text = QColor(),
                              std::optional<QFont> font = std::nullopt)
{
    // An invalid text colour and an empty font reach GridStyle as they are.
    return platform::GridStyle{QString::fromLatin1(name), background, text, std::move(font)};
}

}  // namespace

TDM_Base::TDM_Base(Layout layout, QObject* parent) : QObject(parent), m_layout(layout)
{
    setObjectName(QStringLiteral("DMain"));

    Conn_Local = new platform::Connection(this);
    Conn_Local->setObjectName(QStringLiteral("Conn_Local"));
    Conn_Main = new platform::Connection(this);
    Conn_Main->setObjectName(QStringLiteral("Conn_Main"));
    if (layout != Layout::Server) {
        Conn_Remote = new platform::Connection(this);
        Conn_Remote->setObjectName(QStringLiteral("Conn_Remote"));
    }
    Qry_R = new platform::Dataset(Conn_Main, this);
    Qry_R->setObjectName(QStringLiteral("Qry_R"));
    Qry_Local = new platform::Dataset(Conn_Local, this);
    Qry_Local->setObjectName(QStringLiteral("Qry_Local"));

    if (layout != Layout::Linkset) {
        ImgLst_Large = std::make_unique<platform::ImageList>(24, 513);
        ImgLst_Main = std::make_unique<platform::ImageList>(16, 599);
    }

    // The controller's background is chosen by layout: one colour for Server, another for Billing
    // and Linkset.
    StyleController = makeStyle("StyleController",
                                layout == Layout::Server ? QColor(0xD9EAF7) : QColor(0xC1EEFF));
    addStyles();

    // Every style named here is among the eleven that addStyles() adds in every layout, so the
    // sheet resolves in the Server layout as well.
    UserStyleSheet = {
        {QStringLiteral("Background"), QStringLiteral("Dark")},
        {QStringLiteral("Content"), QStringLiteral("Autumn")},
        {QStringLiteral("Inactive"), QStringLiteral("Dark")},
        {QStringLiteral("Selection"), QStringLiteral("Bright")},
        {QStringLiteral("BandBackground"), QStringLiteral("Dark")},
        {QStringLiteral("BandContent"), QStringLiteral("Dark")},
        {QStringLiteral("BandHeader"), QStringLiteral("Depth")},
        {QStringLiteral("ColumnHeader"), QStringLiteral("Autumn")},
        {QStringLiteral("ContentEven"), QStringLiteral("Spring")},
        {QStringLiteral("ContentOdd"), QStringLiteral("Summer")},
        {QStringLiteral("Footer"), QStringLiteral("Light")},
        {QStringLiteral("IncSearch"), QStringLiteral("Golden")},
        {QStringLiteral("Indicator"), QStringLiteral("Dark")},
        {QStringLiteral("Preview"), QStringLiteral("Light")},
    };
}

TDM_Base::~TDM_Base() = default;

void TDM_Base::addStyles()
{
    // One bold 11-pixel font is shared by Dark, Autumn and Light; Winter, Depth and LowerLime
    // build their own.
    const QFont bold11 = sansSerif(11, true);
    auto& repo = StyleRepository;
    repo.add(makeStyle("Sunny", QColor(0xFFFFE1), QColor(Qt::darkBlue)));
    repo.add(makeStyle("Dark", QColor(0xA4C4EB), QColor(Qt::blue), bold11));
    repo.add(makeStyle("Golden", QColor(0xFED547), QColor(Qt::black)));
    repo.add(makeStyle("Summer", QColor(0xA6CEEC)));
    repo.add(makeStyle("Autumn", QColor(0xA2BCE8), QColor(0x2B59A8), bold11));
    repo.add(makeStyle("Bright", QColor(0x3D95FF)));
    repo.add(makeStyle("Cold", QColor(0xF1EFE2)));
    repo.add(makeStyle("Spring", QColor(0xD9EAF7)));
    repo.add(makeStyle("Light", QColor(0xFFFFE1), QColor(Qt::black), bold11));
    repo.add(makeStyle("Winter", QColor(Qt::white), QColor(), sansSerif(11, false)));
    repo.add(makeStyle("Depth", QColor(0x316AC5), QColor(Qt::white), sansSerif(13, true)));
    // The Server layout stops after these eleven styles; the other layouts add eight more,
    // nineteen in all.
    if (m_layout == Layout::Server)
        return;
    repo.add(makeStyle("Black", QColor()));
    repo.add(makeStyle("Red", QColor(Qt::red)));
    repo.add(makeStyle("Lime", QColor(0x00FF00)));
    repo.add(makeStyle("Yellow", QColor(Qt::yellow)));
    repo.add(makeStyle("Blue", QColor(Qt::blue)));
    repo.add(makeStyle("HoteLight", QColor(0x0066CC)));   // the system hot-light colour
    repo.add(makeStyle("MoneyGreen", QColor(0xC0DCC0)));  // the system money-green colour
    repo.add(makeStyle("LowerLime", QColor(0x68F971), QColor(Qt::black), sansSerif(11, false)));
}

}  // namespace framework
