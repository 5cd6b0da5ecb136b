// kt-install [--programs BUILD_DIR] [--demo] BASE
// Creates or updates the installation folder BASE and prints what it did.
#include "InstallationBuilder.h"

#include "DbError.h"

#include <QCoreApplication>
#include <QTextStream>

#include <exception>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString programs;
    const int at = int(args.indexOf(QStringLiteral("--programs")));
    if (at >= 0 && at + 1 < args.size()) {
        programs = args.at(at + 1);
        args.remove(at, 2);
    }
    const bool demo = args.removeAll(QStringLiteral("--demo")) > 0;
    QTextStream out(stdout), err(stderr);
    if (args.size() != 1) {
        err << "usage: kt-install [--programs BUILD_DIR] [--demo] BASE\n";
        return 2;
    }
    try {
        InstallationBuilder builder(args.first());
        builder.setProgramsDir(programs);
        builder.setDemoData(demo);
        const QStringList done = builder.build();
        for (const QString& line : done)
            out << line << '\n';
        if (done.isEmpty())
            out << "installation " << args.first() << " is up to date\n";
        return 0;
    } catch (const platform::DbError& e) {
        err << e.message() << '\n';
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << '\n';
    }
    return 1;
}
