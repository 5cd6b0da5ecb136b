#pragma once
// The command line of clinic-monkey:
//
//   clinic-monkey --program NAME --seed N --seconds S [--installation DIR] [--steps K]
//
// NAME is one of billwright, medicines, linkset, statfold, carewick,
// framegrab. --installation copies DIR (never touched itself) instead of
// building a fresh demo installation; --steps stops after K steps (the
// replay of a finding). The supervisor starts itself again with the hidden
// arguments --child, --scratch and --step-log for the run it watches.
#include <QString>
#include <QStringList>

struct MonkeyOptions {
    QString program;
    quint32 seed = 0;
    int seconds = 0;
    QString installation;  ///< empty: a fresh demo installation
    int maxSteps = 0;      ///< 0: as many as the seconds allow

    bool child = false;    ///< this process runs the program (hidden)
    QString scratch;       ///< the scratch installation (child)
    QString stepLog;       ///< where the child appends its steps (child)

    QString error;         ///< what was wrong with the arguments; empty when none

    static MonkeyOptions parse(const QStringList& arguments);
    static QStringList programNames();
    static QString usage();

    /// The arguments of the child that runs these options.
    QStringList childArguments(const QString& scratchFolder, const QString& stepLogFile) const;
    /// The command that repeats this run up to the given step.
    QString replayCommand(const QString& executable, int steps) const;
};
