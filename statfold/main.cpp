// The hospital statistics program: monthly ward and outpatient reports,
// their period summaries, departments and the database creation.
#include "StatfoldStartup.h"

#include "StartupWarmUp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    framework::StartFontConfigLoad();
    QApplication app(argc, argv);
    const statfold::StatfoldProgram program = statfold::StartStatfold();
    return app.exec();
}
