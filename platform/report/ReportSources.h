#pragma once
// What a report is filled from besides its template: named cursors, the
// caller's answer to template variables, and the program's loader for
// pictures the template marks as OLE objects.
#include "ReportCursor.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace platform::report {

/// Answers a template variable; std::nullopt leaves it unanswered (it prints
/// empty). Called while the band's record is current, in document order.
using VariableHandler = std::function<std::optional<QVariant>(const QString& name)>;
/// Turns the blob of a picture marked OLE into what the object shows. It
/// throws (any std::exception, its text meant for the user) when the blob
/// cannot be loaded; a null image counts as a blob it cannot read.
using OleObjectDecoder = std::function<QImage(const QByteArray& bytes)>;

struct ReportSources {
    struct Named {
        QString name;
        ReportCursor* cursor = nullptr;
    };
    std::vector<Named> cursors;
    VariableHandler variables;
    OleObjectDecoder oleObjectDecoder;

    /// The cursor of that name, ignoring letter case; nullptr when none.
    ReportCursor* cursor(const QString& name) const;
};

}  // namespace platform::report
