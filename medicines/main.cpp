// The medicine register: the insured medicines and their categories, with a
// search by short code and alias and a count per category.
#include "MedicinesStartup.h"
#include "WaitClock.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const medicines::MedicinesProgram program = medicines::StartMedicines(framework::WaitClock::system());
    return app.exec();
}
