#pragma once
// Template paths are built from names written in the programs ("Reports\",
// "门诊票据单合并打印.rmf" made upper-case ".RMF"), while the files on disk
// keep whatever case they were installed with. This finds the file the way
// the original file system did: each component matched without regard to
// letter case.
#include <QString>

namespace platform::report {

class CaseInsensitivePath {
public:
    /// The existing path whose components match `path` ignoring case
    /// (backslashes read as separators). An exact match is preferred; empty
    /// when nothing matches. A relative path is resolved from the current folder.
    static QString resolve(const QString& path);
};

}  // namespace platform::report
