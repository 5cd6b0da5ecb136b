#pragma once
// The pictures our image lists draw. All are drawn at run time with QPainter
// (see GlyphPainter), so the programs ship no icon files.
namespace platform {

enum class Glyph {
    None,
    First, Prior, Next, Last,
    Insert, Delete, Edit, Post, Cancel, Refresh,
    Ellipsis, New, Save, Print, Find, Quit, Settings, Help,
    Database,
};

}  // namespace platform
