/*
 * Turns the exerciser's command line into MonkeyOptions and builds argument lists back from them:
 * the child's hidden arguments and a replay command. parse reports only the first problem it
 * meets, in error, and leaves the other fields as far as they got, so callers test error before
 * anything else. The checks after the loop cover the combinations: a known program, both a seed
 * and a time, and for a child both its scratch folder and its step log.
 */
#include "MonkeyOptions.h"

#include <QDir>

QStringList MonkeyOptions::programNames()
{
    // parse accepts only these names, and usage lists them in this order.
    return {QStringLiteral("billwright"), QStringLiteral("medicines"), QStringLiteral("linkset"),
            QStringLiteral("statfold"),   QStringLiteral("carewick"),  QStringLiteral("framegrab")};
}

QString MonkeyOptions::usage()
{
    return QStringLiteral("usage: clinic-monkey --program NAME --seed N --seconds S [--installation DIR] [--steps K]\n"
                          "  NAME: %1\n")
        .arg(programNames().join(QStringLiteral(", ")));
}

MonkeyOptions MonkeyOptions::parse(const QStringList& arguments)
{
    MonkeyOptions o;
    bool haveSeed = false, haveSeconds = false;
    // The loop stops as soon as error is set, so a later bad argument never replaces the first
    // message.
    for (qsizetype i = 0; i < arguments.size() && o.error.isEmpty(); ++i) {
        const QString& name = arguments[i];
        // --child is the only flag without a value; every other name takes the argument after it.
        if (name == QLatin1String("--child")) {
            o.child = true;
            continue;
        }
        // A name in last place has nothing after it; e.g. the list "--seed" alone gives "--seed
        // needs a value".
        if (i + 1 >= arguments.size()) {
            o.error = QStringLiteral("%1 needs a value").arg(name);
            break;
        }
        const QString value = arguments[++i];
        bool ok = true;
        if (name == QLatin1String("--program")) {
            o.program = value;
        } else if (name == QLatin1String("--seed")) {
            o.seed = value.toUInt(&ok);
            haveSeed = true;
        } else if (name == QLatin1String("--seconds")) {
            o.seconds = value.toInt(&ok);
            // A negative count is reported like a bad number, e.g. "--seconds -5" gives
            // "--seconds: not a number: -5".
            ok = ok && o.seconds >= 0;
            haveSeconds = true;
        } else if (name == QLatin1String("--steps")) {
            o.maxSteps = value.toInt(&ok);
            ok = ok && o.maxSteps >= 0;
        } else if (name == QLatin1String("--installation")) {
            o.installation = value;
        } else if (name == QLatin1String("--scratch")) {
            o.scratch = value;
        } else if (name == QLatin1String("--step-log")) {
            o.stepLog = value;
        } else {
            o.error = QStringLiteral("unknown argument %1").arg(name);
        }
        if (!ok)
            o.error = QStringLiteral("%1: not a number: %2").arg(name, value);
    }
    // Each check after the loop runs only while error is empty, so an unknown program is reported
    // before a missing seed.
    if (o.error.isEmpty() && !programNames().contains(o.program))
        o.error = QStringLiteral("unknown program \"%1\"").arg(o.program);
    if (o.error.isEmpty() && (!haveSeed || !haveSeconds))
        o.error = QStringLiteral("--seed and --seconds are needed");
    if (o.error.isEmpty() && o.child && (o.scratch.isEmpty() || o.stepLog.isEmpty()))
        o.error = QStringLiteral("--child needs --scratch and --step-log");
    return o;
}

QStringList MonkeyOptions::childArguments(const QString& scratchFolder, const QString& stepLogFile) const
{
    // --installation is not passed on: the child is given the scratch copy as --scratch instead,
    // and maxSteps is always written, 0 included.
    return {QStringLiteral("--child"),    QStringLiteral("--program"),  program,
            QStringLiteral("--seed"),     QString::number(seed),        QStringLiteral("--seconds"),
            QString::number(seconds),     QStringLiteral("--steps"),    QString::number(maxSteps),
            QStringLiteral("--scratch"),  scratchFolder,                QStringLiteral("--step-log"),
            stepLogFile};
}

QString MonkeyOptions::replayCommand(const QString& executable, int steps) const
{
    // The replay is given at least 600 seconds, so that --steps ends it: a 30 s run replays with
    // --seconds 600, a 900 s run with 900.
    QString command = QStringLiteral("%1 --program %2 --seed %3 --seconds %4")
                          .arg(QDir::toNativeSeparators(executable), program)
                          .arg(seed)
                          .arg(qMax(seconds, 600));
    if (!installation.isEmpty())
        command += QStringLiteral(" --installation %1").arg(installation);
    return command + QStringLiteral(" --steps %1").arg(steps);
}
