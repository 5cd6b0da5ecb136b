/*
 * Keeps styles in a hash keyed by lower-cased name, plus a list of names in the order they were
 * first added.
 */
#include "StyleRepository.h"

namespace platform {

void StyleRepository::add(const GridStyle& style)
{
    const QString key = style.name.toLower();
    // A replacement keeps the first spelling and place of its name in m_order.
    if (!m_styles.contains(key))
        m_order << style.name;
    m_styles.insert(key, style);
}

bool StyleRepository::contains(const QString& name) const
{
    return m_styles.contains(name.toLower());
}

GridStyle StyleRepository::style(const QString& name) const
{
    GridStyle unknown;
    unknown.name = name;
    return m_styles.value(name.toLower(), unknown);
}

}  // namespace platform
