/*
 * Turns a dialog mode and what was typed, selected or listed into plain values: captions, type
 * entries, patterns, paths and the outcome of OK. Most rules work on their arguments alone;
 * listFolder, startingFolder and systemFilePlaces also ask the system, through the helpers of
 * files/FileSystem.h. File names and extensions are matched through upper-cased CP1252 copies, so
 * ".dnf" and ".DNF" count as one. An OK press runs through decideOk, which tries pattern, folder,
 * extension, length and export fields in that order and returns at the first one that settles the
 * matter.
 */
#include "files/FileDialogRules.h"

#include "common/Charset.h"
#include "files/FileSystem.h"
#include "formats/NumberText.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace fs = std::filesystem;

namespace dorvane {

namespace {

// The size test comes first because the subtraction would wrap for a text shorter than the suffix.
// An empty suffix matches every text.
bool endsWithIgnoringCase(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() &&
           toUpperCp1252(text.substr(text.size() - suffix.size())) == toUpperCp1252(suffix);
}

// Names that differ only in letter case fall back to a byte comparison, so "A" comes before "a"
// and the sorted list does not depend on the order the folder was read in.
bool lessIgnoringCase(const std::string &a, const std::string &b)
{
    const std::string upperA = toUpperCp1252(a);
    const std::string upperB = toUpperCp1252(b);
    return upperA != upperB ? upperA < upperB : a < b;
}

std::string documentTypeEntry(std::string_view extension)
{
    return "Dorvane :  *" + std::string(extension);
}

// Four characters of a number as the program has always written it into the size label.
std::string leadingFour(double inches)
{
    std::string text = realToText(static_cast<float>(inches));
    // One leading blank goes before the cut, so that it does not use up one of the four
    // characters.
    if (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    // The text is cut, not rounded: "2.9876" becomes "2.98". A shorter text stays as it is.
    return text.substr(0, 4);
}

bool isHidden(const std::string &name)
{
    // The empty test must come first, since front() of an empty string is undefined.
    return name.empty() || name.front() == '.';
}

// Stops at one character so that the root stays "/": "/home//" becomes "/home", and an empty
// folder stays empty.
std::string withoutTrailingSlash(std::string_view folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.remove_suffix(1);
    return std::string(folder);
}

} // namespace

std::string defaultExtension(FileDialogKind kind)
{
    switch (kind) {
    case FileDialogKind::AsciiExport:
    case FileDialogKind::AsciiImport: return ".TXT";
    case FileDialogKind::FieldPicture:
    case FileDialogKind::TemplatePicture: return ".BMP";
    case FileDialogKind::SaveDocument:
    case FileDialogKind::OpenDocument: return ".DNF";
    case FileDialogKind::SaveHistory:
    case FileDialogKind::LoadHistory: return ".DHF";
    case FileDialogKind::SqliteExport:
    case FileDialogKind::SqliteImport: return std::string(kSqliteExtension);
    }
    // Reached only by a value outside the enumerators, such as one cast from a number.
    return ".DNF";
}

FileDialogLayout fileDialogLayout(FileDialogKind kind, std::string_view extension,
                                  bool queryApplied)
{
    FileDialogLayout layout;
    // The description box depends on the extension as well as the mode: a save or open dialog with
    // any extension but ".DNF" goes without it.
    const bool documents = toUpperCp1252(extension) == ".DNF";
    switch (kind) {
    case FileDialogKind::AsciiExport:
        layout.caption = "Save Dorvane File As ASCII";
        layout.fileTypes = {std::string(extension)};
        layout.showsExportStyle = true;
        layout.offersQueryRecordsOnly = queryApplied;
        break;
    case FileDialogKind::AsciiImport:
        layout.caption = "Comma-delimited ASCII File To Import?";
        layout.fileTypes = {std::string(extension)};
        break;
    case FileDialogKind::FieldPicture:
        layout.caption = "Add Picture Or Sound File To Picture Field";
        // The order of the entries is a contract: initialFileType and pictureTypeExtension use
        // their indexes, so entry 2 has to stay the ".WAV" one.
        layout.fileTypes = {"BitMap  :  *.BMP", "MetaFile:  *.WMF", "Sound   :  *.WAV",
                            "MidiSong:  *.MID"};
        layout.showsPreview = true;
        break;
    case FileDialogKind::SaveDocument:
        layout.caption = "Save Dorvane File";
        layout.fileTypes = {documentTypeEntry(extension)};
        layout.showsDescription = documents;
        layout.editsDescription = documents;
        layout.offersQueryRecordsOnly = queryApplied;
        break;
    case FileDialogKind::OpenDocument:
        layout.caption = "Open Dorvane File";
        layout.fileTypes = {documentTypeEntry(extension)};
        layout.showsDescription = documents;
        break;
    case FileDialogKind::SaveHistory:
        layout.caption = "Save Query History";
        layout.fileTypes = {documentTypeEntry(extension)};
        break;
    case FileDialogKind::LoadHistory:
        layout.caption = "Load Query History";
        layout.fileTypes = {documentTypeEntry(extension)};
        break;
    case FileDialogKind::SqliteExport:
        layout.caption = "Export to SQLite Database";
        layout.fileTypes = {"SQLite  :  *" + std::string(extension)};
        layout.offersQueryRecordsOnly = queryApplied;
        break;
    case FileDialogKind::SqliteImport:
        layout.caption = "SQLite Database To Import?";
        layout.fileTypes = {"SQLite  :  *" + std::string(extension)};
        break;
    case FileDialogKind::TemplatePicture:
        layout.caption = "Add Picture Object To Template";
        // These are the first two entries of the FieldPicture list in the same order, which lets
        // pictureTypeExtension serve both modes from one table.
        layout.fileTypes = {"BitMap  :  *.BMP", "MetaFile:  *.WMF"};
        layout.showsPreview = true;
        break;
    }
    return layout;
}

// The last picture type may come from either picture mode, so its range is checked against the
// entries this mode has.
int initialFileType(FileDialogKind kind, int lastPictureType)
{
    switch (kind) {
    case FileDialogKind::FieldPicture:
        return lastPictureType >= 0 && lastPictureType <= 3 ? lastPictureType : 0;
    case FileDialogKind::TemplatePicture:
        // A last type of 2, a sound, has no entry here and gives -1, no selection, where
        // FieldPicture would fall back to entry 0.
        return lastPictureType >= 0 && lastPictureType <= 1 ? lastPictureType : -1;
    default: return 0;
    }
}

std::string pictureTypeExtension(FileDialogKind kind, int fileType)
{
    static constexpr std::string_view extensions[] = {".BMP", ".WMF", ".WAV", ".MID"};
    // The count hides the sound entries from TemplatePicture: type 2 gives ".WAV" for FieldPicture
    // but ".BMP" here. The -1 of initialFileType ends at ".BMP" too.
    const int count = kind == FileDialogKind::TemplatePicture ? 2 : 4;
    if (fileType < 0 || fileType >= count)
        return ".BMP";
    return std::string(extensions[fileType]);
}

std::string patternOf(std::string_view extension)
{
    return "*" + std::string(extension);
}

std::string initialFileName(FileDialogKind kind, std::string_view displayName,
                            std::string_view extension)
{
    if (kind == FileDialogKind::SaveDocument)
        return std::string(displayName);
    return patternOf(extension);
}

// An empty optional is not the same as an empty string: the first leaves the name box alone, while
// an empty display name would clear it.
std::optional<std::string> fileNameAfterListChange(FileDialogKind kind,
                                                   std::string_view displayName,
                                                   std::string_view extension)
{
    if (kind == FileDialogKind::SaveHistory)
        return std::nullopt;
    return initialFileName(kind, displayName, extension);
}

// With ".DNF", "letter" becomes "letter.DNF" and "letter.dnf" is returned unchanged, keeping its
// own letter case.
std::string withExtension(std::string_view name, std::string_view extension)
{
    if (endsWithIgnoringCase(name, extension))
        return std::string(name);
    // A name such as "notes.txt" keeps its own extension; one such as "my.letter" has no
    // extension of three letters and gets the default one, so the caller never cuts into it.
    const bool hasOwnExtension = name.size() >= 4 && name[name.size() - 4] == '.';
    if (hasOwnExtension)
        return std::string(name);
    return std::string(name) + std::string(extension);
}

// An empty folder counts as the root: "" and "a" give "/a", where joinPath would give the relative
// "a".
std::string composePath(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
    return path;
}

namespace {

// A picture name typed with the extension of a picture or sound the dialog chooses keeps that
// extension, whatever the type list shows.
std::string typedMediaExtension(FileDialogKind kind, std::string_view fileName)
{
    if (kind != FileDialogKind::FieldPicture && kind != FileDialogKind::TemplatePicture)
        return {};
    if (fileName.size() < 4)
        return {};
    const std::string typed = toUpperCp1252(fileName.substr(fileName.size() - 4));
    const bool picture = typed == ".BMP" || typed == ".WMF";
    const bool sound = typed == ".WAV" || typed == ".MID";
    // Sounds count only for FieldPicture; "tune.wav" typed for a template picture gives an empty
    // result.
    if (picture || (sound && kind == FileDialogKind::FieldPicture))
        return typed;
    return {};
}

} // namespace

// The outcome starts as Stay, so a return that sets no action leaves the dialog open. The caller
// must have found out beforehand whether the typed name is a folder; nothing here looks at the
// disk.
FileDialogOkOutcome decideOk(const FileDialogOkInput &input)
{
    using Action = FileDialogOkOutcome::Action;
    FileDialogOkOutcome outcome;
    const std::string_view name = trimSpaces(input.nameText);

    // An empty name or one with "*" can never be a file to accept, so this block returns in every
    // case, before the folder and extension rules see the text.
    if (name.empty() || name.find('*') != std::string_view::npos) {
        // A highlighted folder wins over a typed pattern. The outcome's folder stays empty, which
        // stands for the highlighted one.
        if (input.otherFolderHighlighted)
            outcome.action = Action::OpenFolder;
        else if (name.size() == 5 && name.front() == '*') {
            // Only "*" and exactly four more characters change the pattern: "*.WMF" gives ".WMF",
            // while "*.jpeg" or "a*.BMP" changes nothing.
            outcome.action = Action::ChangePattern;
            outcome.extension = std::string(name.substr(1));
        }
        return outcome;
    }

    // A folder's name typed and confirmed opens that folder.
    if (input.nameIsFolder) {
        outcome.action = Action::OpenFolder;
        // A name starting with "/" is already a full path; any other is taken below the listed
        // folder.
        outcome.folder = name.front() == '/' ? std::string(name) : composePath(input.folder, name);
        return outcome;
    }

    const std::string fileName = withExtension(name, input.extension);
    // The length is that of the last path component with its extension added: "a" becomes "a.DNF",
    // five characters, and passes, while "sub/" becomes "sub/.DNF", whose last part has four and
    // is refused. The view points into fileName, which has to outlive it.
    const std::string_view bareName = bareFileName(fileName);
    if (bareName.size() < MIN_FILE_NAME_LENGTH || bareName.size() > MAX_FILE_NAME_LENGTH)
        return outcome;

    // The label style (1) is exempt; only the comma-delimited export needs selected fields.
    if (input.kind == FileDialogKind::AsciiExport && input.labelStyle == 0 &&
        !input.exportFieldsSelected) {
        outcome.action = Action::ShowMessage;
        outcome.message = notice("Cannot Save File.  No Fields Have Been Selected!");
        return outcome;
    }

    // Cuts the four characters of the point and three letters, so "notes.txt" gives "notes". The
    // length rule above guarantees at least five characters, which keeps the subtraction from
    // wrapping.
    const std::string_view withoutExtension =
        std::string_view(fileName).substr(0, fileName.size() - 4);
    outcome.action = Action::Accept;
    // Since chosenPath has lost its extension, this is how the caller learns that a typed ".WMF"
    // differs from the selected type.
    outcome.extension = typedMediaExtension(input.kind, fileName);
    outcome.chosenPath = name.front() == '/' ? std::string(withoutExtension)
                                             : composePath(input.folder, withoutExtension);
    return outcome;
}

// "/home/ann/documents/letters" has 27 characters and is shown as "/... /letters"; one of 25 or
// fewer is shown whole.
std::string abbreviatedFolder(std::string_view folder)
{
    const std::string shown = withoutTrailingSlash(folder);
    if (shown.size() <= MAX_SHOWN_FOLDER_LENGTH)
        return shown;
    const std::size_t first = shown.find('/');
    const std::size_t last = shown.rfind('/');
    // With no slash or a single one there is no middle part to leave out, so such a folder is
    // shown whole however long it is.
    if (first == std::string::npos || first == last)
        return shown;
    return shown.substr(0, first + 1) + "... " + shown.substr(last);
}

// The height comes first, and no blank follows the "X": number texts of 2.50 and 3.75 give "Size:
// 2.50 X3.75".
std::string pictureSizeText(double heightInches, double widthInches)
{
    return "Size: " + leadingFour(heightInches) + " X" + leadingFour(widthInches);
}

bool matchesFilePattern(std::string_view name, std::string_view pattern)
{
    const std::string text = toUpperCp1252(name);
    const std::string wild = toUpperCp1252(pattern);
    // Iterative wildcard matching with one back-track point for the last "*".
    std::size_t t = 0, p = 0, starAt = std::string::npos, resumeAt = 0;
    while (t < text.size()) {
        if (p < wild.size() && (wild[p] == '?' || wild[p] == text[t])) {
            ++t;
            ++p;
        } else if (p < wild.size() && wild[p] == '*') {
            // The star first stands for no characters at all; its place and the current text
            // position are kept for a later retry.
            starAt = p++;
            resumeAt = t;
        } else if (starAt != std::string::npos) {
            // After a mismatch the last star takes one character more and matching resumes behind
            // it. "ABAC" against "*AC": the star takes nothing and "B" fails against "C", it takes
            // "A" and "B" fails against "A", then it takes "AB" and "AC" matches. Earlier stars
            // need no retry.
            p = starAt + 1;
            t = ++resumeAt;
        } else {
            return false;
        }
    }
    // The text is used up, so what is left of the pattern may only be stars: "A" matches "A*" but
    // not "A?".
    while (p < wild.size() && wild[p] == '*')
        ++p;
    return p == wild.size();
}

bool previewsDescription(FileDialogKind kind, std::string_view fileName)
{
    return kind == FileDialogKind::OpenDocument && endsWithIgnoringCase(fileName, ".dnf");
}

// Sound files and every other extension give None.
PicturePreview picturePreviewOf(std::string_view fileName)
{
    if (endsWithIgnoringCase(fileName, ".wmf"))
        return PicturePreview::Metafile;
    if (endsWithIgnoringCase(fileName, ".bmp"))
        return PicturePreview::Bitmap;
    return PicturePreview::None;
}

std::string exportButtonCaption(int labelStyle)
{
    return labelStyle == 1 ? "&Design" : "&Select Fields";
}

// Takes the second blank-separated field of each line, decodes it and keeps it when it lies below
// one of the roots. The volumes stay in the order of the table.
std::vector<std::string> mountedVolumes(std::string_view procMounts)
{
    static constexpr std::string_view roots[] = {"/media/", "/mnt/", "/run/media/"};
    std::vector<std::string> volumes;
    std::size_t at = 0;
    while (at < procMounts.size()) {
        std::size_t end = procMounts.find('\n', at);
        if (end == std::string_view::npos)
            end = procMounts.size();
        const std::string_view line = procMounts.substr(at, end - at);
        // Moved on before any continue, so that a line without a blank cannot hold the loop in
        // place.
        at = end + 1;
        const std::size_t start = line.find(' ');
        if (start == std::string_view::npos)
            continue;
        const std::size_t stop = line.find(' ', start + 1);
        const std::string_view field = line.substr(
            start + 1, stop == std::string_view::npos ? std::string_view::npos : stop - start - 1);
        std::string mountPoint;
        for (std::size_t i = 0; i < field.size(); ++i) {
            // An escape needs a backslash and three octal digits inside the field; any other
            // backslash is kept as it stands. Decoding happens after the split, so an escaped
            // blank does not end the field.
            const bool octal = field[i] == '\\' && i + 3 < field.size() &&
                               std::all_of(field.begin() + static_cast<long>(i) + 1,
                                           field.begin() + static_cast<long>(i) + 4,
                                           [](char c) { return c >= '0' && c <= '7'; });
            if (octal) {
                // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank, so "/media/My\040Disk" becomes
                // "/media/My Disk".
                mountPoint += static_cast<char>((field[i + 1] - '0') * 64 +
                                                (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
                i += 3;
            } else {
                mountPoint += field[i];
            }
        }
        // The roots end in "/", and the path must be longer than its root: "/mnt/usb" counts,
        // "/mnt" does not.
        const bool below =
            std::any_of(std::begin(roots), std::end(roots), [&](std::string_view root) {
                return mountPoint.size() > root.size() && mountPoint.starts_with(root);
            });
        // A mount point listed more than once is offered once.
        if (below && std::find(volumes.begin(), volumes.end(), mountPoint) == volumes.end())
            volumes.push_back(mountPoint);
    }
    return volumes;
}

std::vector<FilePlace> filePlaces(std::string_view homeFolder,
                                  const std::vector<std::string> &volumes)
{
    // The root has to stay at index 0, because placeOfFolder falls back to that index.
    std::vector<FilePlace> places{{"/", "/"}};
    const std::string home = withoutTrailingSlash(homeFolder);
    // A home folder of "/" would repeat the root entry.
    if (!home.empty() && home != "/")
        places.push_back({"Home (" + home + ")", home});
    // The volume "/media/ann/USB" is labelled "USB (/media/ann/USB)".
    for (const std::string &volume : volumes)
        places.push_back({std::string(bareFileName(volume)) + " (" + volume + ")", volume});
    return places;
}

std::vector<FilePlace> systemFilePlaces(std::string_view homeFolder)
{
    std::string mounts;
    // Without the mount table the list still offers the root and the home folder.
    if (!readFile("/proc/mounts", mounts, kMostMountTableBytes))
        mounts.clear();
    return filePlaces(homeFolder, mountedVolumes(mounts));
}

std::size_t placeOfFolder(const std::vector<FilePlace> &places, std::string_view folder)
{
    std::size_t best = 0;
    std::size_t bestLength = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const std::string &path = places[i].path;
        // The slash test keeps "/home/annex" out of the place "/home/ann": the character after the
        // match is "e". Indexing is within bounds, because a folder that starts with the path
        // without equalling it is longer.
        const bool leads = folder == path || (folder.starts_with(path) &&
                                              (path.back() == '/' || folder[path.size()] == '/'));
        // The strict comparison lets the first of two places with the same path win.
        if (leads && path.size() > bestLength) {
            best = i;
            bestLength = path.size();
        }
    }
    return best;
}

FolderListing listFolder(const std::string &folder, std::string_view pattern)
{
    FolderListing listing;
    // A failure is told through errno, which has to be read before any other call can change it.
    const std::optional<std::vector<std::string>> names = sys::listFolder(folder);
    if (!names) {
        // A folder the user may not read is shown empty, as one without files.
        if (errno != EACCES)
            listing.error = FileStatus::failed(errno, folder).reason();
        return listing;
    }
    for (const std::string &name : *names) {
        if (isHidden(name))
            continue;
        // isFolder follows links, so a link to a folder is listed as a folder. The pattern narrows
        // the files only; folders are listed whatever their names.
        if (isFolder(joinPath(folder, name)))
            listing.folders.push_back(name);
        else if (matchesFilePattern(name, pattern))
            listing.files.push_back(name);
    }
    std::sort(listing.folders.begin(), listing.folders.end(), lessIgnoringCase);
    std::sort(listing.files.begin(), listing.files.end(), lessIgnoringCase);
    return listing;
}

std::string startingFolder(std::string_view documentPath, const std::string &programFolder,
                           const std::string &homeFolder)
{
    const bool hasFolder = documentPath.find('/') != std::string_view::npos ||
                           documentPath.find('\\') != std::string_view::npos;
    const std::string_view documentFolder = folderOf(documentPath);
    const std::string fromDocument =
        hasFolder ? std::string(documentFolder.empty() ? "/" : documentFolder) : std::string();
    // isFolder refuses an empty candidate, which is how a document path without a separator passes
    // on to the program folder.
    for (const std::string &candidate : {fromDocument, programFolder}) {
        if (isFolder(candidate))
            return cleanFolderPath(absolutePath(candidate));
    }
    // The home folder is returned as given, neither tested nor cleaned.
    return homeFolder;
}

// Works on the text alone and never asks the disk, so ".." after a link removes the link's name
// instead of going to the parent of its target. "/home//ann/../bob/" gives "/home/bob".
std::string cleanFolderPath(std::string_view folder)
{
    std::string clean = fs::path(folder).lexically_normal().string();
    while (clean.size() > 1 && clean.back() == '/')
        clean.pop_back();
    return clean;
}

std::vector<std::string> folderChain(std::string_view folder)
{
    std::vector<std::string> chain{"/"};
    const std::string path = withoutTrailingSlash(folder);
    // The search starts behind the root's slash. For "/home/ann" it finds position 5 and adds
    // "/home"; the whole path is added after the loop. A repeated slash would add an entry ending
    // in "/", so a cleaned path is expected.
    std::size_t at = path.find('/', 1);
    while (at != std::string::npos) {
        chain.push_back(path.substr(0, at));
        at = path.find('/', at + 1);
    }
    if (path != "/" && !path.empty())
        chain.push_back(path);
    return chain;
}

} // namespace dorvane
