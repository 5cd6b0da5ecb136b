// The photo desk: one capture window over the SysData.MDB beside the program.
#include "TFrm_main.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("澄川软件"));
    framegrab::TFrm_main window({QCoreApplication::applicationDirPath(), nullptr, nullptr, {}});
    window.show();
    return app.exec();
}
