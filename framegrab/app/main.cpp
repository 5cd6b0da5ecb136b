// The photo desk: one capture window over the SysData.MDB beside the program.
#include "PhotoDeskStartup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const auto window = framegrab::StartPhotoDesk({QCoreApplication::applicationDirPath(), nullptr, nullptr, {}});
    return app.exec();
}
