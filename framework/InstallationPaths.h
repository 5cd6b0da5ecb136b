#pragma once
// Path helpers for the files of an installation. Paths are native ("/"),
// folders carry a trailing "/", and installation files and folders
// ("SysData.MDB", "Reports", "*.RMF") are matched without regard to letter
// case, as they were on the file system the installations came from.
#include <QString>

namespace framework {

/// The folder part of a path, with its trailing "/" ("" when there is none).
QString ExtractFilePath(const QString& path);
/// The folder with exactly one trailing "/" ("" stays "").
QString WithTrailingSlash(const QString& folder);
/// The parent of a folder, with a trailing "/"; the root stays the root.
QString ParentFolder(const QString& folder);
/// folder + name, where name is the spelling of an existing entry (file or
/// folder) that matches it ignoring case; name as given when there is none.
QString ResolveInFolder(const QString& folder, const QString& name);
/// The path itself when it exists; otherwise the same path with its last
/// part spelled as an existing entry of its folder that matches it ignoring
/// case; the path unchanged when there is none.
QString ResolvePathCase(const QString& path);

}  // namespace framework
