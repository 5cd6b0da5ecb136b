#pragma once
// The lines of a bill that was never saved. They live in a temporary table
// of the window's own connection, shaped like the line table: no other
// window, program or workstation sees them, and they go with the connection,
// a crash included. The first save of the bill moves them into the line
// table inside the transaction that stores the bill, so lines never stand
// in the line table under a number no bill has.
//
// One object per bill window; the table is created on first use and dropped
// with the object.
#include <QString>
#include <QStringList>

namespace platform {
class Connection;
}

namespace billwright {

class NewBillLines {
public:
    NewBillLines(platform::Connection& connection, const QString& listTable);
    ~NewBillLines();
    NewBillLines(const NewBillLines&) = delete;
    NewBillLines& operator=(const NewBillLines&) = delete;

    /// The temporary table's name, creating the table when it is not there
    /// yet. Throws platform::DbError.
    const QString& table();

    /// Moves the lines kept under number into the line table, numbered
    /// storedNumber there (the bill's number may have been drawn again).
    /// Run it inside the transaction that stores the bill.
    void store(const QString& number, const QString& storedNumber);
    /// Forgets the lines kept under number.
    void discard(const QString& number);

private:
    void create();

    platform::Connection& m_connection;
    QString m_listTable;
    QString m_table;
    QStringList m_columns;  // of the line table, without the row number
    bool m_created = false;
};

}  // namespace billwright
