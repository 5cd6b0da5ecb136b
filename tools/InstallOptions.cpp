/*
 * Parses kt-install's arguments into one InstallOptions. Help returns at once, any error returns
 * an Error result with its reason, and otherwise a Build result with exactly one non-empty folder
 * comes back. Options and the folder may come in any order, and "--" ends the options.
 */
#include "InstallOptions.h"

namespace {

// Every error path goes through here, so base, programsDir and demo keep their defaults.
InstallOptions failed(const QString& why)
{
    InstallOptions options;
    options.action = InstallOptions::Action::Error;
    options.error = why;
    return options;
}

}  // namespace

QString InstallOptions::usage()
{
    return QStringLiteral(
        "usage: kt-install [--programs BUILD_DIR] [--demo] BASE\n"
        "       kt-install --help\n"
        "Creates or updates the installation folder BASE.\n"
        "  --programs BUILD_DIR  copy the programs built in BUILD_DIR into BASE\n"
        "  --demo                also load the sample rows\n"
        "  --help                print this text\n");
}

InstallOptions InstallOptions::parse(const QStringList& arguments)
{
    InstallOptions options;
    options.action = Action::Build;
    QStringList folders;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        // A lone "-" counts as a folder name, as does every argument after "--".
        if (optionsEnded || !arg.startsWith(u'-') || arg == QLatin1String("-")) {
            folders << arg;
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;  // a folder whose name starts with "-" follows
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            InstallOptions help;
            help.action = Action::Help;
            return help;
        } else if (arg == QLatin1String("--demo")) {
            options.demo = true;
        } else if (arg == QLatin1String("--programs")) {
            // The next argument is taken whatever it looks like: "--programs --demo" uses "--demo"
            // as the folder, and only an absent or empty value fails.
            if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty())
                return failed(QStringLiteral("--programs needs a folder"));
            options.programsDir = arguments.at(++i);
        } else {
            return failed(QStringLiteral("unknown option %1").arg(arg));
        }
    }
    if (folders.isEmpty())
        return failed(QStringLiteral("no installation folder given"));
    if (folders.size() > 1)
        return failed(QStringLiteral("more than one installation folder given: %1").arg(folders.join(QStringLiteral(", "))));
    if (folders.first().isEmpty())
        return failed(QStringLiteral("the installation folder is empty"));
    options.base = folders.first();
    return options;
}
