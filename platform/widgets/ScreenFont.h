#pragma once
// Fonts the windows name by a family the machine may lack ("宋体"). Qt
// resolves a missing family again through fontconfig for every size, weight
// and script a window asks for, and outside a Chinese locale it picks a
// Latin font whose Chinese characters come from a second one: a few
// milliseconds of every start, and captions in two fonts. Here the family is
// resolved once, as fontconfig substitutes it for Chinese text (what a
// Chinese desktop shows anyway), and the installed family is named directly.
#include <QFont>
#include <QString>

namespace platform {

/// The installed family this machine shows for `family` in Chinese text:
/// the family itself where it is installed, otherwise fontconfig's
/// substitute for it (language zh-cn); `family` unchanged if fontconfig
/// finds nothing. Resolved once per name and process.
QString InstalledFamily(const QString& family);

/// A font of the installed family for `family`, at a size in pixels.
QFont ScreenFont(const QString& family, int pixelSize, bool bold = false);

}  // namespace platform
