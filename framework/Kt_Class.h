#pragma once
// General helpers every program calls: finding an installation file in the
// program folder or above it, binding a function of a library loaded at run
// time, Variant helpers, left padding, GUID text, and amounts written in
// Chinese numerals.
//
// Variants follow platform/data/Variants.h: QVariant() is Empty (unassigned),
// a valid QVariant whose isNull() is true is Null.
#include <QString>
#include <QVariant>

namespace framework {

/// Looks for a bare file name: in the current folder, then in the program
/// folder (QCoreApplication::applicationDirPath()) and up to `levels` parent
/// folders. Returns the full path of the file found, or, when there is none,
/// the last folder examined with a trailing '/'. Empty name: empty result.
/// Names match without regard to letter case (installation files are
/// spelled "SysData.MDB", "SysData.mdb" ...); the path returned carries the
/// spelling found on disk.
QString FindFileUpward(const QString& fileName, int levels);
/// The same search from a given program folder (with or without trailing '/').
QString FindFileUpward(const QString& fileName, int levels, const QString& programFolder);
/// The full path of `fileName` inside `folder`, matched without regard to
/// letter case; empty when there is no such file.
QString FindFileInFolder(const QString& folder, const QString& fileName);

/// Loads the library and looks up an export. The library must be given by
/// absolute path (never searched on the library path). Either name blank:
/// false without loading. On success the outputs hold the dlopen handle
/// (release it with dlclose) and the function address; on failure they are
/// untouched and nothing stays loaded. Never throws.
bool LoadDllProc(const QString& libraryPath, const QString& exportName, void*& libraryHandle,
                 void*& procAddress);

/// The default when the value is Null; Empty, "" and 0 are returned as they are.
QVariant IfNull(const QVariant& value, const QVariant& defaultValue);
/// A copy of the value (a Null value stays Null).
QVariant NullIfEmpty(const QVariant& value);
/// whenTrue or whenFalse by the condition converted to Boolean (Empty is
/// false, numbers are true when non-zero, texts "True"/"False" or a number).
/// Throws KtError when the condition cannot be converted (Null, other text).
QVariant IIf(const QVariant& condition, const QVariant& whenTrue, const QVariant& whenFalse);
/// Puts `pad` in front of `text` as long as the result is shorter than
/// `width`; the pad goes in whole, so a longer pad may overshoot the width.
QString PadLeft(const QString& text, int width, const QString& pad);
/// A new GUID in registry form: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
QString NewGUIDString();

/// An amount as spoken in capital numerals: grouped by 万 and 亿, zeros
/// collapsed, "元" for the integer part, 角 分 毫 厘 for four decimals
/// (later digits ignored), "整" at the end; 0 gives "零".
/// Throws KtError for amounts it cannot write: NaN, infinite, a magnitude of
/// 10^15 or more, or a non-zero magnitude below 0.0001.
QString MoneyToChinese(double amount);
/// One digit (and, with placeUnits, its place unit) for every position of
/// the amount's text. With moneyLayout the text is |amount| rounded to two
/// decimals in a 16-character field of 13 integer places, and "整" closes a
/// non-empty result; without it, the shortest decimal form of the amount.
/// capitalDigits: 壹贰叁 and 零, otherwise 一二三 and ０.
/// Throws KtError for amounts it cannot write: NaN, infinite, 10^13 or more
/// after rounding in the money layout, or a form that needs an exponent.
QString NumberToChineseDigits(bool capitalDigits, bool moneyLayout, double amount, bool placeUnits);

}  // namespace framework
