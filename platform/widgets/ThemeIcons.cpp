#include "ThemeIcons.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace platform {

namespace {

struct ImageName {
    int index;
    const char* name;
    Glyph glyph;
};

// The image-list indexes the windows name, with what each one shows.
const ImageName kImages[] = {
    {0, "view-refresh", Glyph::Refresh},          // 刷新
    {1, "list-add", Glyph::Insert},               // 增加
    {2, "document-new", Glyph::New},              // 新增票据
    {4, "edit-delete", Glyph::Delete},            // 删除
    {10, "go-next", Glyph::Next},                 // 下一份, 后一位
    {19, "document-print-preview", Glyph::Print}, // 合并打印
    {22, "document-print", Glyph::Print},         // 打印
    {28, "document-save", Glyph::Save},           // 保存
    {29, "go-previous", Glyph::Prior},            // 上一份, 前一位
    {34, "system-search", Glyph::Find},           // 药品查询, 统计报表 (small)
    {35, "view-list-details", Glyph::None},       // the medicine register's group
    {37, "view-list-text", Glyph::None},          // 药品查询 (large), 用药指导
    {40, "view-statistics", Glyph::None},         // 分类统计
    {65, "edit-find", Glyph::Find},               // 简码查找, 查找
    {71, "view-list-details", Glyph::None},       // 明细打印, 调阅清单, 评残报表
    {72, "document-edit", Glyph::Edit},           // 修改单据, 药品档案
    {73, "application-exit", Glyph::Quit},        // 返回, 退出
    {79, "document-properties", Glyph::Settings}, // 报表设计
    {87, "edit-find-replace", Glyph::Find},       // 别名查找
    {114, "view-calendar-list", Glyph::None},     // 用药指导
    {246, "contact-new", Glyph::New},             // 病例登记
    {374, "view-calendar-day", Glyph::None},      // 查治记录
    {598, "help-about", Glyph::Help},             // 关于
};

struct GlyphName {
    Glyph glyph;
    const char* name;
};

const GlyphName kGlyphs[] = {
    {Glyph::First, "go-first"},      {Glyph::Prior, "go-previous"},       {Glyph::Next, "go-next"},
    {Glyph::Last, "go-last"},        {Glyph::Insert, "list-add"},         {Glyph::Delete, "edit-delete"},
    {Glyph::Edit, "document-edit"},  {Glyph::Post, "dialog-ok-apply"},    {Glyph::Cancel, "dialog-cancel"},
    {Glyph::Refresh, "view-refresh"}, {Glyph::New, "document-new"},       {Glyph::Save, "document-save"},
    {Glyph::Print, "document-print"}, {Glyph::Find, "edit-find"},         {Glyph::Quit, "application-exit"},
    {Glyph::Settings, "configure"},  {Glyph::Help, "help-about"},
};

const ImageName* findImage(int imageIndex)
{
    for (const ImageName& image : kImages) {
        if (image.index == imageIndex)
            return &image;
    }
    return nullptr;
}

}  // namespace

void ThemeIcons::install()
{
    // Each setting is made only where it differs: setting the search path
    // drops every theme read so far, and the pictures made from them are
    // looked up again at their next paint. A second install changes nothing.
    //
    // Platforms without a desktop theme (offscreen) look only in the
    // resources: add the freedesktop folders (…/share/icons).
    QStringList searchPaths = QIcon::themeSearchPaths();
    const QStringList installed = searchPaths;
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString icons = QDir(data).filePath(QStringLiteral("icons"));
        if (!searchPaths.contains(icons) && QFileInfo(icons).isDir())
            searchPaths << icons;
    }
    if (searchPaths != installed)
        QIcon::setThemeSearchPaths(searchPaths);

    const QString fallback = QString::fromLatin1(kFallbackTheme);
    if (QIcon::fallbackThemeName() != fallback)
        QIcon::setFallbackThemeName(fallback);
    // Without a desktop the platform names no theme (or only the bare
    // hicolor base), and the fallback would never be asked.
    const QString theme = QIcon::themeName();
    if (theme.isEmpty() || theme == QLatin1String("hicolor"))
        QIcon::setThemeName(fallback);
}

QString ThemeIcons::nameOfImage(int imageIndex)
{
    const ImageName* image = findImage(imageIndex);
    return image ? QString::fromLatin1(image->name) : QString();
}

Glyph ThemeIcons::glyphOfImage(int imageIndex)
{
    const ImageName* image = findImage(imageIndex);
    return image ? image->glyph : Glyph::None;
}

QString ThemeIcons::nameOfGlyph(Glyph glyph)
{
    for (const GlyphName& entry : kGlyphs) {
        if (entry.glyph == glyph)
            return QString::fromLatin1(entry.name);
    }
    return QString();
}

QIcon ThemeIcons::themed(const QString& name, const QIcon& fallback)
{
    return themed(name, [&fallback] { return fallback; });
}

QIcon ThemeIcons::themed(const QString& name, const std::function<QIcon()>& drawFallback)
{
    if (name.isEmpty())
        return drawFallback();
    // One look-up: a name the themes lack comes back as an icon of another name.
    QIcon icon = QIcon::fromTheme(name);
    return icon.name() == name ? icon : drawFallback();
}

}  // namespace platform
