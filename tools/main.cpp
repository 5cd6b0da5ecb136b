// kt-install [--programs BUILD_DIR] [--demo] BASE   (see InstallOptions.h)
// Creates or updates the installation folder BASE and prints what it did.
#include "InstallOptions.h"
#include "InstallationBuilder.h"

#include "DbError.h"

#include <QCoreApplication>
#include <QTextStream>

#include <exception>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    // The program's own name is dropped before parsing; help and bad arguments return before any
    // folder is touched.
    const InstallOptions options = InstallOptions::parse(app.arguments().mid(1));
    switch (options.action) {
    case InstallOptions::Action::Help:
        out << InstallOptions::usage();
        return 0;
    case InstallOptions::Action::Error:
        err << "kt-install: " << options.error << '\n' << InstallOptions::usage();
        // Exit code 2 marks bad arguments, with the usage text after the message on standard
        // error.
        return 2;
    case InstallOptions::Action::Build:
        break;
    }
    try {
        InstallationBuilder builder(options.base);
        builder.setProgramsDir(options.programsDir);
        builder.setDemoData(options.demo);
        const QStringList done = builder.build();
        for (const QString& line : done)
            out << line << '\n';
        // An empty report means every database, template and program was already in place.
        if (done.isEmpty())
            out << "installation " << options.base << " is up to date\n";
        return 0;
    } catch (const platform::DbError& e) {
        // Either failure leaves the installation as build() left it so far, and the run ends with
        // exit code 1.
        err << e.message() << '\n';
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << '\n';
    }
    return 1;
}
