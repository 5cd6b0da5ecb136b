#include "ScreenFont.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <fontconfig/fontconfig.h>

#include <memory>

namespace platform {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

QString matchForChinese(const QString& family)
{
    Pattern wanted(FcPatternCreate());
    if (!wanted)
        return family;
    const QByteArray name = family.toUtf8();
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    // As on a Chinese desktop, whatever the program's own locale: the
    // windows' text is Chinese.
    FcPatternAddString(wanted.get(), FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    if (!FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern))
        return family;
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, wanted.get(), &result));
    FcChar8* found = nullptr;
    // The first of the family's names (in the locale's language where the
    // font has one): Qt's font database knows every name of a family.
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &found) != FcResultMatch || !found)
        return family;
    return QString::fromUtf8(reinterpret_cast<const char*>(found));
}

}  // namespace

QString InstalledFamily(const QString& family)
{
    static QMutex mutex;
    static QHash<QString, QString> resolved;
    const QMutexLocker lock(&mutex);
    auto known = resolved.constFind(family);
    if (known == resolved.cend())
        known = resolved.insert(family, matchForChinese(family));
    return *known;
}

QFont ScreenFont(const QString& family, int pixelSize, bool bold)
{
    QFont font(InstalledFamily(family));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace platform
