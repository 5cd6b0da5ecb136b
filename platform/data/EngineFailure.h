#pragma once
// What kind of failure an engine reported, told in words a clerk can act on.
// A failed statement's message is the class's Chinese sentence, then, as
// its details (FailureText.h), the engine's own text and the statement, for
// whoever has to look closer:
//
//     数据库正被其他用户或程序使用，请稍后再试。
//     ‹details›database is locked：Insert Into QList (…) Values (…)
//
// Failures of any other kind are details only: the engine's text and the
// statement on two lines. The window's own first line ("保存数据出错！") is
// put in front by whoever catches the error.
#include <QString>

class QSqlError;

namespace platform {

enum class EngineFailure {
    Other,
    Busy,        ///< locked by another connection, program or station
    UniqueKey,   ///< a key or unique value stored already
    ForeignKey,  ///< a row other rows refer to, or a reference to no row
    DiskFull,
    ReadOnly,    ///< no write permission, or opened read-only
    Damaged,     ///< the file is not a sound database
    CannotOpen,
    LoginFailed,  ///< the server refused the user name or password
};

/// From SQLite's result code (primary or extended) and its message.
EngineFailure sqliteFailure(int resultCode, const QString& engineText);
/// From an ODBC SQLSTATE ("23000", "40001", "08001", …) and the server's
/// native error number (SQL Server's: 2627 duplicate key, 547 reference, …).
EngineFailure odbcFailure(const QString& sqlState, int nativeError);
/// From a Qt SQL error: QSQLITE's native code is SQLite's result code,
/// QODBC's the server's error number (and, in newer Qt, the SQLSTATE).
EngineFailure qtSqlFailure(const QSqlError& error, bool sqlite);

/// The sentence of a class; empty for Other.
QString failureSentence(EngineFailure failure);
/// The sentence of a connection to a server that could not be made: a
/// refused login says so, anything else asks to check the server and network.
QString serverConnectionSentence(EngineFailure failure);
/// The message of a failed statement (see above; split by splitFailureText).
/// A statement that only reads (Select, Pragma) never says that data were
/// not saved: its sentence says they could not be read.
QString statementFailureText(EngineFailure failure, const QString& engineText, const QString& statement);

}  // namespace platform
