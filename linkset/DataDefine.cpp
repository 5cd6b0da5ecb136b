#include "DataDefine.h"

#include "GbkText.h"
#include "KtError.h"
#include "LocalDatabase.h"

namespace linkset {

QString SysMDBFile = QStringLiteral("sysData.mdb");
QString SysMDBPass = framework::LocalDatabasePassword();
const QString LogFileName = QStringLiteral("AccountLog.txt");

QByteArray ScrambleText(const QByteArray& text, char key)
{
    QByteArray out = text;
    for (char& byte : out)
        byte = static_cast<char>(byte ^ key);
    return out;
}

QByteArray ScramblePassword(const QString& password)
{
    for (const QChar c : password) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control)
            throw framework::KtError(QStringLiteral("口令中含有控制字符，不能保存到配置文件！"));
    }
    // A password read from the file keeps the bytes that are not GBK text,
    // so it is written back exactly as it was read.
    const auto bytes = platform::EncodeGbkKeepingBytes(password);
    if (!bytes || platform::DecodeGbkKeepingBytes(*bytes) != password)
        throw framework::KtError(QStringLiteral("口令中含有GBK编码不能表示的字符，不能保存到配置文件！"));
    return ScrambleText(*bytes);
}

QString UnscramblePassword(const QByteArray& scrambled)
{
    return platform::DecodeGbkKeepingBytes(ScrambleText(scrambled));
}

}  // namespace linkset
