#pragma once

#include <cstddef>

namespace dorvane {

/// The menus of the main window; GridSize and FieldFormat are submenus.
enum class Menu { File, Edit, View, Design, GridSize, Field, FieldFormat, Text, Help };

/// Every command of the menu bar, in menu order. A new command goes before Count.
enum class Command {
    FileNew,
    FileTemplate,
    FileOpen,
    FileSave,
    FileSaveAs,
    FileImport,
    FileExport,
    FileImportSqlite, ///< makes a new document from a table of an SQLite database
    FileExportSqlite, ///< writes the records to an SQLite database
    FilePrint,
    FileRecover, ///< opens kept unsaved changes as an untitled document
    FileExit,
    EditUndo, ///< undoes the last design change
    EditRedo, ///< does the last design change undone again
    EditUndoField,
    EditUndoRecord,
    EditPreferences,
    EditLock,
    EditCopyRecord,
    EditPaste,
    EditSearch,
    EditReplace,
    EditRecalc,
    EditSum,
    EditDate,
    EditPicture,
    EditCopyPicture,
    EditAddRecord,
    EditDeleteRecord,
    EditSort,
    ViewQueryEdit,
    ViewApply,
    ViewConditions,
    ViewHistory,
    ViewClear,
    ViewExitQuery,
    ViewPicture,
    ViewPlay,
    ViewStop,
    ViewTable,
    ViewFilterSelection, ///< the table's rows whose current column equals the current cell
    ViewFilterExcluding, ///< the table's rows whose current column differs from the current cell
    ViewShowAll,         ///< ends the applied query or filter
    ViewZoomIn,
    ViewZoomOut,
    ViewActualSize,
    DesignAddPicture,
    DesignAddLabel,
    DesignDraw,
    DesignDeleteObject,
    DesignColor,
    DesignBackground,
    DesignFieldBack,
    DesignFieldFore,
    DesignCenter,
    DesignToFront,
    DesignToBack,
    DesignGrid,
    DesignGridSizeMenu, ///< the "C&hange Grid Size" submenu itself
    DesignGridSize1,
    DesignGridSize2,
    DesignGridSize3,
    DesignShowGrid, ///< draws the grid's points on the page
    FieldAdd,
    FieldSettings,
    FieldFormatMenu, ///< the "F&ield Format" submenu itself
    FieldFormat1,
    FieldFormat2,
    FieldFormat3,
    FieldFormat4,
    FieldFormat5,
    FieldDelete,
    TextFonts,
    TextBold,
    TextItalic,
    TextUnderline,
    TextNormal,
    HelpContents,
    HelpAbout,
    Count ///< not a command: the number of commands above
};

inline constexpr std::size_t kCommandCount = std::size_t(Command::Count);

/// The window's three modes.
enum class WindowMode {
    Design,     ///< the template is edited
    Data,       ///< records are shown and typed
    QueryRecord ///< the query record is shown and typed
};

} // namespace dorvane
