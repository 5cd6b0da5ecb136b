// clinic-monkey: drives one program of the suite with a seeded stream of
// real key and mouse events and reports what broke (MonkeyOptions.h for
// the command line, Supervisor.h for what counts as a finding).
#include "ChildRun.h"
#include "MonkeyOptions.h"
#include "Supervisor.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const MonkeyOptions options = MonkeyOptions::parse(arguments);
    if (!options.error.isEmpty()) {
        QTextStream(stderr) << "clinic-monkey: " << options.error << '\n' << MonkeyOptions::usage();
        return 2;
    }
    if (options.child) {
        QApplication app(argc, argv);
        return monkey::RunChild(options);
    }
    QCoreApplication app(argc, argv);
    return monkey::RunSupervisor(options, QCoreApplication::applicationFilePath());
}
