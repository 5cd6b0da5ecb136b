// The KtConfig routines of Kt_DataFunction.h.
#include "Kt_DataFunction.h"

#include "DataFunctionSupport.h"
#include "KtError.h"
#include "Variants.h"

#include "Connection.h"

#include <cmath>
#include <optional>

namespace framework {

using platform::Dataset;

namespace {

// The value column is named by the type letter, so only S, N and L get through.
QString valueLetter(const QString& typeLetter)
{
    // An empty letter falls back to S and any other is upper-cased, so "n" becomes "N"; a letter
    // outside S, N and L, such as "X", throws a KtError that names the letter as it was given.
    const QString letter = typeLetter.isEmpty() ? QStringLiteral("S") : typeLetter.toUpper();
    if (letter != QLatin1String("S") && letter != QLatin1String("N") && letter != QLatin1String("L"))
        throw KtError(QStringLiteral("配置类型“%1”无效(应为 S、N 或 L)").arg(typeLetter));
    return letter;
}

QString valueColumn(const QString& letter)
{
    // The value column is the letter followed by "Value": "N" reads and writes NValue.
    return letter + QStringLiteral("Value");
}

// Names are unique without regard to case; reading and writing find the same row.
bool locateRow(Dataset* dataset, const QString& name)
{
    return dataset->locate(QStringLiteral("sName"), QVariantList{name}, true, false);
}

void requireDataset(const Dataset* dataset)
{
    if (!dataset)
        throw KtError(QStringLiteral("没有给出配置表的查询"));
}

// Texts never reach the table as SQL NULL: an empty text is stored as "".
QVariant textValue(const QString& text)
{
    // Only a null QString is replaced; an empty but non-null text passes through unchanged.
    return text.isNull() ? QString(QLatin1String("")) : text;
}

qint32 integerSetting(const QString& name, const QVariant& value)
{
    bool ok = false;
    const double number = platform::var::toDouble(value, 0.0, &ok);
    // Accepts only a finite number whose magnitude is at most 2147483647 and rounds half away from
    // zero: a value read as 12.5 gives 13, and -2147483648 is refused because its magnitude is one
    // too large.
    if (!ok || !std::isfinite(number) || std::fabs(number) > 2147483647.0)
        throw KtError(QStringLiteral("配置项 %1 的值“%2”不是整数")
                          .arg(name, platform::var::toText(value)));
    return qint32(std::lround(number));
}

}  // namespace

QVariant ReadSysConfig(Dataset* query, const QString& name, const QString& typeLetter,
                       const QVariant& defaultValue, bool createMissing)
{
    // The default stands unless a row is found; on any failure the error is reported and a value
    // is still returned instead of an exception.
    QVariant result = defaultValue;
    bool appended = false;
    try {
        requireDataset(query);
        const QString letter = valueLetter(typeLetter);
        if (!query->isOpen())
            query->open();
        if (locateRow(query, name)) {
            result = query->value(valueColumn(letter));
        } else if (createMissing) {
            query->append();
            // appended covers the span from append() to a finished post(), the only time the catch
            // has a pending row of its own to cancel.
            appended = true;
            query->setValue(QStringLiteral("sName"), name);
            query->setValue(QStringLiteral("lEnable"), true);
            query->setValue(QStringLiteral("sType"), letter);
            query->setValue(valueColumn(letter), defaultValue);
            query->post();
            appended = false;
        }
    } catch (const std::exception& e) {
        if (appended)
            detail::cancelPending(query);
        // The query's name is for whoever looks closer: a line of its own.
        if (!platform::alreadyReported(e))
            detail::showErrorMessage(QStringLiteral("[ReadSysConfig]读取配置出错了！\r")
                                     + (query ? query->objectName() + u'\r' : QString()) + ErrorText(e));
    }
    // A found row whose value is null or counts as empty also yields the default, so callers never
    // get an empty setting where they gave a default.
    return platform::var::isNullOrEmpty(result) ? defaultValue : result;
}

bool WriteSysConfig(Dataset* dataset, const QString& name, const QString& typeLetter,
                    const QVariant& value, int sysFlag, bool useTransaction)
{
    // The transaction exists only when asked for and the dataset has a connection; the catch
    // destroys it before any reread.
    std::optional<platform::Transaction> transaction;
    // started records that this call put the dataset into append or edit, so only its own pending
    // change is cancelled.
    bool started = false;
    bool posted = false;
    try {
        requireDataset(dataset);
        const QString letter = valueLetter(typeLetter);
        if (!dataset->isOpen())
            dataset->open();
        if (useTransaction && dataset->connection())
            transaction.emplace(*dataset->connection());

        if (!locateRow(dataset, name)) {
            dataset->append();
            started = true;
            // A new row is cleared through ClearRecord before the named fields are filled in.
            ClearRecord(dataset, {}, QString(QLatin1String("")), 0, false, QDateTime(), true, true);
        }
        // edit() is called only when isEditing() reports false.
        if (!dataset->isEditing()) {
            dataset->edit();
            started = true;
        }
        dataset->setValue(QStringLiteral("sName"), name);
        dataset->setValue(QStringLiteral("sType"), letter);
        dataset->setValue(valueColumn(letter), value);
        dataset->setValue(QStringLiteral("lEnable"), true);
        // Every write sets the name, type, value, enable flag and system flag, so an existing row
        // is overwritten in all five columns.
        dataset->setValue(QStringLiteral("nSysFlag"), sysFlag);
        dataset->post();
        posted = true;
        if (transaction)
            transaction->commit();
        return true;
    } catch (const std::exception& e) {
        // The cause is taken before any clean-up, so the rethrown KtError carries the first
        // message; this routine never returns false.
        const QString cause = ErrorText(e);
        if (started)
            detail::cancelPending(dataset);
        // ownsTransaction() is asked before reset() destroys the object; only a transaction this
        // call began, given up after a post, leads to the quiet reread.
        const bool rolledBack = transaction && transaction->ownsTransaction();
        transaction.reset();
        if (rolledBack && posted)
            detail::rereadQuietly(dataset);
        throw KtError(QStringLiteral("[WriteSysConfig]写入系统配置出错\r") + cause);
    }
}

namespace {

struct MidasRow {
    const char* name;
    bool numeric;
};

// The order in which both routines handle the rows.
constexpr MidasRow kMidasRows[10] = {
    {"nMidasConnectionType", true},   {"sMidasServerName", false},
    {"sMidasServerGUID", false},      {"sMidasServerHostURL", false},
    {"nMidasServerSocketPort", true}, {"sMidasServerWebProxy", false},
    {"sMidasServerWebUserName", false}, {"sMidasServerWebPassWord", false},
    {"sMidasServerWebProxyByPass", false}, {"sMidasServerInterceptGUID", false},
};

// Only rows 0 and 4 are numeric in kMidasRows, so every row other than 0 here stands for the
// socket port.
qint32* numericField(_MIDASConnectConfig& c, int row)
{
    return row == 0 ? &c.nMidasConnectionType : &c.nMidasServerSocketPort;
}

// Called only for text rows; the default branch serves row 9.
QString* textField(_MIDASConnectConfig& c, int row)
{
    switch (row) {
    case 1: return &c.sMidasServerName;
    case 2: return &c.sMidasServerGUID;
    case 3: return &c.sMidasServerHostURL;
    case 5: return &c.sMidasServerWebProxy;
    case 6: return &c.sMidasServerWebUserName;
    case 7: return &c.sMidasServerWebPassWord;
    case 8: return &c.sMidasServerWebProxyByPass;
    default: return &c.sMidasServerInterceptGUID;
    }
}

// Defaults for a missing or empty row: 1 for row 0, 211 for row 4, an empty text otherwise.
QVariant readDefault(int row)
{
    if (row == 0)
        return 1;
    if (row == 4)
        return 211;
    return QString(QLatin1String(""));
}

}  // namespace

bool ReadSysMIDASConfig(Dataset* query, _MIDASConnectConfig& config, const QString& nameSuffix)
{
    try {
        // All ten rows are read into a copy that is assigned back only at the end, so a failure
        // leaves the caller's config as it was.
        _MIDASConnectConfig copy = config;
        requireDataset(query);
        if (!query->isOpen())
            query->open();
        for (int row = 0; row < 10; ++row) {
            // The suffix follows each stem, so "_2" reads sMidasServerName_2 and so on.
            const QString name = QLatin1String(kMidasRows[row].name) + nameSuffix;
            const bool numeric = kMidasRows[row].numeric;
            // Missing rows are not created; ReadSysConfig reports its own errors and returns the
            // default, so only a missing query or integerSetting ends this loop with false.
            const QVariant value = ReadSysConfig(query, name, numeric ? QStringLiteral("N")
                                                                      : QStringLiteral("S"),
                                                 readDefault(row), false);
            if (numeric)
                *numericField(copy, row) = integerSetting(name, value);
            else
                *textField(copy, row) = platform::var::toText(value);
        }
        config = copy;
        return true;
    } catch (const std::exception& e) {
        detail::showErrorMessage(
            QStringLiteral("[ReadSysMIDASConfig]读取系统配置中远程网络访问设置出错！\r") + ErrorText(e));
        return false;
    }
}

bool WriteSysMIDASConfig(Dataset* query, const _MIDASConnectConfig& config, const QString& nameSuffix)
{
    std::optional<platform::Transaction> transaction;
    try {
        requireDataset(query);
        if (!query->isOpen())
            query->open();
        if (!query->connection())
            throw KtError(QStringLiteral("配置表的查询没有连接"));
        // The ten rows describe one server: written all together or not at all.
        transaction.emplace(*query->connection());
        _MIDASConnectConfig values = config;
        for (int row = 0; row < 10; ++row) {
            const QString name = QLatin1String(kMidasRows[row].name) + nameSuffix;
            // Each row is written with system flag 1 and no transaction of its own, inside the one
            // begun above; the first failing row throws and ends the loop.
            if (kMidasRows[row].numeric)
                WriteSysConfig(query, name, QStringLiteral("N"), *numericField(values, row), 1, false);
            else
                WriteSysConfig(query, name, QStringLiteral("S"), textValue(*textField(values, row)), 1,
                               false);
        }
        transaction->commit();
        return true;
    } catch (const std::exception& e) {
        const bool rolledBack = transaction && transaction->ownsTransaction();
        transaction.reset();
        if (rolledBack)
            detail::rereadQuietly(query);
        detail::showErrorMessage(
            QStringLiteral("[WriteSysMIDASConfig]保存系统配置中远程网络访问设置出错！\r") + ErrorText(e));
        return false;
    }
}

}  // namespace framework
