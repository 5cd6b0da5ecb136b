// The hospital statistics program: monthly ward and outpatient reports,
// their period summaries, departments and the database creation.
#include "StatfoldStartup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const statfold::StatfoldProgram program = statfold::StartStatfold();
    return app.exec();
}
