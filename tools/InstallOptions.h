#pragma once
// The command line of kt-install:
//
//   kt-install [--programs BUILD_DIR] [--demo] BASE
//   kt-install --help
//
// Anything else (an unknown option, a missing value, no folder or two) is an
// error that comes with the usage text; nothing is created then.
#include <QString>
#include <QStringList>

struct InstallOptions {
    enum class Action { Build, Help, Error };
    Action action = Action::Error;
    QString base;          ///< the installation folder (Build)
    QString programsDir;   ///< --programs (Build; empty: copy no programs)
    bool demo = false;     ///< --demo (Build)
    QString error;         ///< what was wrong (Error)

    /// Reads the arguments after the program name.
    static InstallOptions parse(const QStringList& arguments);
    /// The usage text, one line a form, ending in a line break.
    static QString usage();
};
