// The case-record program: veterans' patient files, medication guidance,
// check records, history, the appraisal query and the region and level lists.
#include "CarewickStartup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const carewick::CarewickProgram program = carewick::StartCarewick();
    return app.exec();
}
