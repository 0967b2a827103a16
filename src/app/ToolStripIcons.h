#pragma once

#include <QIcon>

namespace dorvane {

/// The pictures of the tool strip buttons.
enum class ToolPicture {
    Lock,
    Open,
    Save,
    Field,
    Label,
    Picture,
    Fonts,
    Bold,
    Italic,
    Underline,
    Center,
    Grid,
    AddRecord,
    Query,
    QueryHistory,
    QueryClear,
    Search,
    Sort,
};

/// An icon that paints its picture in code at whatever size and pixel ratio it is asked for,
/// so it stays sharp on any screen.
QIcon toolStripIcon(ToolPicture picture);

} // namespace dorvane
