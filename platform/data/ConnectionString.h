#pragma once
// ADO-style connection strings ("Key=Value;Key=Value"), as KtConfig stores them
// and the configuration tool writes them. Keys are case-insensitive, empty
// segments are skipped and quoted values ('..' or "..", a doubled quote inside
// standing for one) are honoured.
#include <QList>
#include <QPair>
#include <QString>

namespace platform {

class ConnectionString {
public:
    /// Parses the text; a malformed segment throws DbError naming that
    /// segment by its number only (its text may be part of a password).
    static ConnectionString parse(const QString& text);

    bool contains(const QString& key) const;
    /// The value of a key (case-insensitive); "" when absent.
    QString value(const QString& key) const;
    /// The first present key of several spellings ("Data Source", "Server").
    QString valueOf(std::initializer_list<const char*> keys) const;
    void setValue(const QString& key, const QString& value);
    const QList<QPair<QString, QString>>& entries() const { return m_entries; }

    /// Back to text, quoting values that need it.
    QString toString() const;
    /// The text with every password value replaced by "******".
    QString masked() const;
    /// Masks passwords in any text that may hold a connection string: the
    /// value after every "...password...=" or "pwd=" up to the ';' that ends
    /// it, a quoted value read as the parser reads it ('..' or "..", doubled
    /// closers inside) and a braced ODBC value ({..} with "}}" inside) read
    /// whole, and an unclosed one to the end of the text. Masked text
    /// masks to itself.
    static QString maskPasswords(const QString& text);
    static bool isPasswordKey(const QString& key);

private:
    QList<QPair<QString, QString>> m_entries;
};

}  // namespace platform
