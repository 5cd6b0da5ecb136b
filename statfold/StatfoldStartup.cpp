#include "StatfoldStartup.h"

#include "PeriodSummary.h"

#include "Glyph.h"
#include "ImageList.h"

#include <QApplication>
#include <QIcon>

namespace statfold {

QIcon ProgramIcon()
{
    // The desktop's spreadsheet picture where it has one; else one of our own.
    return QIcon::fromTheme(QStringLiteral("x-office-spreadsheet"),
                            platform::ImageList::glyphIcon(platform::Glyph::Print, 32));
}

StatfoldProgram StartStatfold(const QString& programFolder, platform::ProgramLauncher* launcher)
{
    RegisterStatisticsFunctions();
    // Every window of the program, maximised child windows too, shows it (not Qt's logo).
    QApplication::setWindowIcon(ProgramIcon());
    return framework::StartV2Program<TFrm_MDI>(TFrm_MDI::applicationTitle(), [&] {
        return std::make_unique<TFrm_MDI>(nullptr, programFolder, launcher);
    });
}

}  // namespace statfold
