// The outpatient billing program: outpatient and discharge bills, business
// statistics and the base data they use.
#include "BillwrightStartup.h"
#include "WaitClock.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const billwright::BillwrightProgram program = billwright::StartBillwright(framework::WaitClock::system());
    return app.exec();
}
