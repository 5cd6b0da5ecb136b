#pragma once
// The installation a run works on, in a temporary folder removed at the
// end: a fresh demo installation made by the installation builder (with
// the outside library the programs load beside it), or a copy of a given
// installation folder, which itself is never touched. Beside it a home
// folder and a temporary folder for the program, so nothing it writes
// lands outside.
#include <QString>
#include <QTemporaryDir>

namespace monkey {

class ScratchInstallation {
public:
    /// copyFrom: the installation to copy; empty for a fresh demo one.
    /// Throws std::runtime_error (or the builder's errors) when it fails.
    explicit ScratchInstallation(const QString& copyFrom);

    /// The installation folder, ending in "/".
    QString installation() const { return m_dir.path() + QStringLiteral("/inst/"); }
    QString home() const { return m_dir.path() + QStringLiteral("/home"); }
    QString temporary() const { return m_dir.path() + QStringLiteral("/tmp"); }
    /// A file of the run beside the installation (the step log, the output).
    QString runFile(const QString& name) const { return m_dir.path() + u'/' + name; }

private:
    QTemporaryDir m_dir;
};

}  // namespace monkey
