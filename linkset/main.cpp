// The data-access configuration tool: the suite's connection profiles,
// network and application-server settings, connection tests and ping.
#include "LinksetStartup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const linkset::LinksetProgram program = linkset::StartLinkset();
    return app.exec();
}
