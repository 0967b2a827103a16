#include "document/DocumentFlows.h"

#include "common/Charset.h"
#include "files/FileSystem.h"

namespace dorvane {

Message askToSaveQuestion(const Document &doc)
{
    return keyedQuestion("%1 Has Not Been Saved Since Last Changed. Save It Now?",
                         {toUpperCp1252(displayName(doc))}, MessageButtons::YesNoCancel, 2, "");
}

Message overwriteQuestion(std::string_view chosenPath, bool queryRecordsOnly)
{
    const std::string name = toUpperCp1252(chosenPath);
    if (queryRecordsOnly) {
        return keyedQuestion("%1 already exists.  WARNING!  Saving only the Query Records in "
                             "this file will destroy its original contents!  If this is not "
                             "your intention you should save the Query Records in a file "
                             "with a DIFFERENT name!  Continue?",
                             {name}, MessageButtons::OkCancel, 2, "File Exists");
    }
    return keyedQuestion("%1 already exists.  Overwrite it?", {name}, MessageButtons::OkCancel, 2,
                         "File Exists");
}

Message fileErrorMessage()
{
    return notice("File Error! Check To Make Sure You Have A Disk In The Specified Drive.");
}

Message fileErrorMessage(const FileStatus &status)
{
    Message message = fileErrorMessage();
    if (status.error != 0)
        message = keyed(message, message.text + "\n\n%1", {status.reason()});
    return message;
}

Message documentInUseQuestion(std::string_view path, bool saving)
{
    return keyedQuestion(saving ? "%1.DNF Is In Use By Another Program.  Save It Anyway?"
                                : "%1.DNF Is In Use By Another Program.  Open It Anyway?",
                         {toUpperCp1252(bareFileName(path))}, MessageButtons::OkCancel, 2);
}

Message changedOnDiskQuestion(std::string_view path)
{
    return keyedQuestion("%1.DNF Has Been Changed By Another Program Since It Was Read.  "
                         "Overwrite It?",
                         {toUpperCp1252(bareFileName(path))}, MessageButtons::OkCancel, 2,
                         "File Exists");
}

Message recordsDroppedMessage(int droppedRecords)
{
    return keyedNotice("The file holds more than 32767 records: only the first 32767 were read, "
                       "%1 were left out.",
                       {std::to_string(droppedRecords)});
}

Message saveDropsRecordsQuestion(int droppedRecords)
{
    return keyedQuestion("Only the first 32767 records were read: saving will remove the other "
                         "%1 from the file.  Save anyway?",
                         {std::to_string(droppedRecords)}, MessageButtons::OkCancel, 2);
}

std::string untitledFolder(const std::string &savedFilesFolder, const std::string &homeFolder,
                           const std::string &programFolder)
{
    for (const std::string *folder : {&savedFilesFolder, &homeFolder})
        if (isWritableFolder(*folder))
            return *folder;
    // The last resort is returned without a writability test, so the caller may still get a folder
    // that refuses the save.
    return programFolder;
}

Message queryRecordsSavedMessage(std::string_view chosenPath)
{
    return keyedNotice("Query Records Saved Under Filename: %1.DNF", {toUpperCp1252(chosenPath)});
}

Message newFromTemplateMessage()
{
    return notice("New Dorvane has been created.");
}

Message queryMustBeClearedMessage()
{
    return notice("Query must first be cleared.");
}

bool saveNeedsDialog(const Document &doc, SaveMode mode)
{
    return mode == SaveMode::ChosenName || doc.untitled || displayName(doc).starts_with("UNTITLED");
}

bool savesQueryRecordsOnly(const Document &doc)
{
    // The option alone has no effect: without an applied query the whole document is written.
    return doc.query.applied && doc.query.saveQueryRecordsOnly;
}

std::string untitledPath(std::string_view folder)
{
    return folder.empty() ? std::string("UNTITLED") : joinPath(folder, "UNTITLED");
}

std::optional<std::string> openableStartupDocument(std::string_view startupPath)
{
    const std::string path(trimSpaces(startupPath));
    // The check runs on the path as given, before the extension is cut, because that is the name
    // of the file on disk.
    if (path.empty() || !existsAndNotEmpty(path))
        return std::nullopt;
    // "REPORT.DNF" becomes "REPORT", and any other three-letter extension is cut too; ".DNF" alone
    // has only 4 characters and is kept.
    if (path.size() > 4 && path[path.size() - 4] == '.')
        return path.substr(0, path.size() - 4);
    return path;
}

Document blankDocument(const FontSpec &promptFont, std::string_view folder)
{
    Document doc = newDocument(promptFont);
    doc.path = untitledPath(folder);
    return doc;
}

void keepTemplateOnly(Document &doc, std::string_view folder)
{
    const int n = fieldCount(doc);
    doc.records = {emptyRecord(n), emptyRecord(n)};
    doc.currentRecord = 1;
    doc.query = QueryState{};
    doc.designLocked = false;
    doc.changed = false;
    doc.untitled = false;
    doc.path = untitledPath(folder);
}

} // namespace dorvane
