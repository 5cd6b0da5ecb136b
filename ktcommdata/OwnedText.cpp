#include "OwnedText.h"

namespace ktcommdata {

QString ownedText(const QString& text)
{
    if (text.isNull())
        return QString();
    // Built from characters, so never shared with the source's storage.
    return QString(text.constData(), text.size());
}

QVariant ownedValue(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QString && !value.isNull())
        return QVariant(ownedText(value.toString()));
    return value;
}

}  // namespace ktcommdata
