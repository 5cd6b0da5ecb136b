#include "BenchSupport.h"

#include "Connection.h"

#include <QDir>
#include <QFile>

void CreateLocalSchemaDatabase(const QString& path)
{
    QFile(path).open(QIODevice::WriteOnly);
    platform::Connection conn;
    conn.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(path));
    conn.open();
    const QDir scripts(QStringLiteral(CLINIC_DATA_DIR "/schema/local"));
    for (const QString& name : scripts.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile file(scripts.filePath(name));
        file.open(QIODevice::ReadOnly);
        conn.execScript(QString::fromUtf8(file.readAll()));
    }
}

void UseOffscreenUnlessChosen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

RawRead ReadEveryRow(sqlite3_stmt* statement)
{
    RawRead read;
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++read.rows;
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_INTEGER: read.sink += sqlite3_column_int64(statement, c); break;
            case SQLITE_FLOAT: read.sink += (long long)sqlite3_column_double(statement, c); break;
            case SQLITE_TEXT:
                read.sink += (long long)sqlite3_column_text(statement, c)[0] + sqlite3_column_bytes(statement, c);
                break;
            default: break;
            }
        }
    }
    return read;
}
