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
    const auto bytes = platform::EncodeGbk(password);
    if (!bytes)
        throw framework::KtError(QStringLiteral("口令中含有GBK编码不能表示的字符，不能保存到配置文件！"));
    return ScrambleText(*bytes);
}

QString UnscramblePassword(const QByteArray& scrambled)
{
    return platform::DecodeGbk(ScrambleText(scrambled));
}

}  // namespace linkset
