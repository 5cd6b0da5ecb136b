/*
 * Runs work under a Transaction guard and commits it. Any exception is captured, and the guard
 * rolls back as it leaves its scope. onRollback runs only when this call began the transaction.
 */
#include "WithTransaction.h"

#include "Connection.h"
#include "DbError.h"

#include <exception>

namespace platform {

namespace {

QString textOf(const std::exception& e)
{
    // A DbError is read through message() rather than what().
    if (const auto* db = dynamic_cast<const DbError*>(&e))
        return db->message();
    return QString::fromUtf8(e.what());
}

QString textOf(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return textOf(e);
    } catch (...) {
        return QStringLiteral("未知错误");
    }
}

}  // namespace

void withTransaction(Connection& connection, const std::function<void()>& work,
                     const std::function<void()>& onRollback)
{
    std::exception_ptr failure;
    bool owned = false;
    {
        // The inner scope makes the guard's destructor roll back before onRollback runs.
        Transaction transaction(connection);
        owned = transaction.ownsTransaction();
        try {
            work();
            transaction.commit();
            return;
        } catch (...) {  // passed on below, once the transaction is rolled back
            failure = std::current_exception();
        }
    }
    if (owned && onRollback) {
        try {
            // Only std::exception from onRollback is combined with the first failure; any other
            // type propagates as it is.
            onRollback();
        } catch (const std::exception& second) {
            throw DbError(textOf(failure) + QStringLiteral("\r恢复数据显示时又出错：") + textOf(second));
        }
    }
    std::rethrow_exception(failure);
}

}  // namespace platform
