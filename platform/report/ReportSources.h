#pragma once
// What a report is filled from besides its template: named cursors, the
// caller's answer to template variables, and an optional decoder for
// picture blobs that are not plain image files.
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
/// Turns a blob field's bytes into a picture; a null image when it cannot.
using BlobImageDecoder = std::function<QImage(const QByteArray& bytes)>;

struct ReportSources {
    struct Named {
        QString name;
        ReportCursor* cursor = nullptr;
    };
    std::vector<Named> cursors;
    VariableHandler variables;
    BlobImageDecoder blobDecoder;

    /// The cursor of that name, ignoring letter case; nullptr when none.
    ReportCursor* cursor(const QString& name) const;
};

}  // namespace platform::report
