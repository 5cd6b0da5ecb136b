#pragma once
// The appraisal query's statement over the view vPatient: the three base
// lines, then one condition per filter that is set, every value bound. The
// age is the count of year boundaries between the birth date and :today.
#include <QDate>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform {
enum class Dialect;
}

namespace carewick {

struct CanJiFilter {
    QString city, diagnose, check, state;  ///< names; empty: 全部
    QString name;                         ///< exact name; empty: any
    std::optional<int> minAge, maxAge;
    bool man = false, woman = false;
    std::optional<bool> inHospital;       ///< nullopt: grayed, either
    std::optional<bool> deceased;
};

struct CanJiStatement {
    QString sql;
    QVariantMap params;
};

CanJiStatement BuildCanJiQuery(platform::Dialect dialect, const CanJiFilter& filter, const QDate& today);

}  // namespace carewick
