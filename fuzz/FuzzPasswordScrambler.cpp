// Fuzz target: the scrambling of the passwords SysConfig.ini keeps. Any
// bytes scrambled twice come back unchanged; a password the scrambler
// accepts (the input read as UTF-8) becomes an ini line that reads back as
// the same password, and one it refuses is refused with the tool's own
// error, never stored half.
#include "DataDefine.h"

#include "GbkText.h"
#include "IniDocument.h"
#include "IniFile.h"
#include "KtError.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_password_scrambler: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    require(linkset::ScrambleText(linkset::ScrambleText(input)) == input, "scrambling twice changes the bytes");

    const QString password = QString::fromUtf8(input);
    QByteArray scrambled;
    try {
        scrambled = linkset::ScramblePassword(password);
    } catch (const framework::KtError&) {
        return 0;  // a control character or one GBK lacks: the tool says so
    }
    require(scrambled.size() == platform::EncodeGbk(password).value_or(QByteArray()).size(),
            "the scrambled value is not as long as the password");

    // Written as the tool writes it, into a file that has other keys around it.
    const QString section = QStringLiteral("本地数据配置");
    const QString key = QStringLiteral("SysMDBPass");
    platform::IniDocument doc = platform::IniDocument::parse(
        platform::IniFile::gbk(QStringLiteral("[本地数据配置]\r\nSysMDBFile=sysData.mdb\r\n[系统配置]\r\n标题=x\r\n")));
    try {
        doc.setValue(platform::IniFile::gbk(section), platform::IniFile::gbk(key), scrambled);
    } catch (const std::invalid_argument&) {
        require(false, "an accepted password does not fit an ini line");
    }
    const platform::IniDocument again = platform::IniDocument::parse(doc.toBytes());
    const std::optional<QByteArray> read = platform::IniFile::valueOf(again, section, key);
    require(read.has_value(), "the scrambled password is not found again");
    require(*read == scrambled, "the scrambled password reads back different bytes");
    require(linkset::UnscramblePassword(*read) == password, "the password does not come back");
    require(platform::IniFile::textOf(again, section, QStringLiteral("SysMDBFile")) == QStringLiteral("sysData.mdb"),
            "the password disturbs the key beside it");
    return 0;
}
