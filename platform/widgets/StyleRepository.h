#pragma once
// The named styles a program's windows refer to ("Golden" for headers,
// "Summer" for content ...). The data module fills one repository; windows
// look styles up by name, ignoring case as the window definitions do.
#include "GridStyle.h"

#include <QHash>
#include <QStringList>

namespace platform {

class StyleRepository {
public:
    /// Adds a style or replaces the one of the same name.
    void add(const GridStyle& style);
    bool contains(const QString& name) const;
    /// The style of that name; an empty style carrying the name when unknown.
    GridStyle style(const QString& name) const;
    /// Names in the order they were first added.
    QStringList names() const { return m_order; }

private:
    QHash<QString, GridStyle> m_styles;  // keys lower-cased
    QStringList m_order;
};

}  // namespace platform
