#pragma once
// One statement of the Qt SQL engine: a prepared QSqlQuery, bound by position.
#include "SqlEngine.h"

#include <QSqlQuery>

namespace platform {

class QtSqlEngine;

class QtSqlStatement final : public SqlStatement {
public:
    QtSqlStatement(QtSqlEngine& engine, const QString& sql);  ///< throws DbError

    void bind(int position, const QVariant& sqlValue) override;
    void bind(int position, const RowStore& store, const RowStore::Cell& cell, FieldKind kind) override;
    qint64 execute() override;
    std::vector<Field> query(RowStore& store) override;
    void appendRows(RowStore& store) override;
    bool firstBlob(const std::function<void(QByteArrayView)>& use) override;

private:
    std::vector<Field> describe() const;
    /// Reads every row into the store, after the rows it holds.
    void stepRows(RowStore& store);
    void run();

    QtSqlEngine& m_engine;
    QString m_sql;
    QSqlQuery m_query;
};

}  // namespace platform
