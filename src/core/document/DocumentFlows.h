#pragma once

#include "common/Message.h"
#include "document/Document.h"
#include "files/FileSystem.h"

#include <optional>
#include <string>
#include <string_view>

namespace dorvane {

/// How a save was asked for: under the current name or under a name chosen in the dialog.
enum class SaveMode {
    CurrentName, ///< "&Save Dorvane"
    ChosenName   ///< "Save Dorvane File &As"
};

/// The unsaved-changes question: Yes, No (preselected) and Cancel, empty title.
Message askToSaveQuestion(const Document &doc);

/// The question asked before a chosen name overwrites an existing template file; the longer
/// warning when only the query records would be saved into it.
Message overwriteQuestion(std::string_view chosenPath, bool queryRecordsOnly);

/// The message of every failed document write.
Message fileErrorMessage();

/// The file error message followed by the system's reason ("Permission denied", "No space
/// left on device"), so that the user can act.
Message fileErrorMessage(const FileStatus &status);

/// The question when another program holds the document: open (or save) it anyway?
Message documentInUseQuestion(std::string_view path, bool saving);

/// The question before a save replaces files that another program changed since they were read.
Message changedOnDiskQuestion(std::string_view path);

/// The notice when a data file holds more records than a document can: the rest was not read.
Message recordsDroppedMessage(int droppedRecords);

/// The question before a save writes a document whose file held more records than were read.
Message saveDropsRecordsQuestion(int droppedRecords);

/// The folder New and untitled documents start in: the saved-files folder when the user may
/// write it, else the home folder, else the program folder.
std::string untitledFolder(const std::string &savedFilesFolder, const std::string &homeFolder,
                           const std::string &programFolder);

/// The notice after only the query records were saved under a name.
Message queryRecordsSavedMessage(std::string_view chosenPath);

/// The notice that ends New Using Current Template.
Message newFromTemplateMessage();

/// The notice that refuses Lock Design while a query is applied.
Message queryMustBeClearedMessage();

/// True when a save must ask for the name: Save As, or a document never saved (marked untitled,
/// or its display name begins with "UNTITLED").
bool saveNeedsDialog(const Document &doc, SaveMode mode);

/// True when the next save writes only the matches of the applied query.
bool savesQueryRecordsOnly(const Document &doc);

/// The path of an untitled document in a folder: the folder followed by "UNTITLED".
std::string untitledPath(std::string_view folder);

/// The document a start-up path names, as the path to open (folder and base name): nullopt
/// when the file is missing or empty; a four-character extension (".DNF") is removed, any
/// other name is kept whole.
std::optional<std::string> openableStartupDocument(std::string_view startupPath);

/// New: a blank document of one Character field in the given prompt font, untitled in folder.
Document blankDocument(const FontSpec &promptFont, std::string_view folder);

/// New Using Current Template: the template, the fields and their choice lists stay; the
/// records become one empty record, the query is cleared, the design unlocked, and the
/// document is untitled in folder and unchanged.
void keepTemplateOnly(Document &doc, std::string_view folder);

} // namespace dorvane
