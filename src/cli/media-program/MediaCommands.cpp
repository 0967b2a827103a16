// The commands that draw: pictures as the program shows them and records and the history as
// it prints them. They need Qt's painting, so dorvane-cli starts a GUI application on the
// offscreen platform (no display needed) when they run.
#include "MediaCommands.h"
#include "CliSupport.h"
#include "QueryOptions.h"

#include "PictureLoader.h"
#include "RecordPrinter.h"
#include "common/Charset.h"
#include "files/FileSystem.h"
#include "formats/Formats.h"
#include "output/RecordPrinting.h"
#include "pictures/Bitmap.h"
#include "pictures/PictureRules.h"
#include "query/QueryHistory.h"

#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>

#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace dorvane::cli {
namespace {

constexpr double kScreenDpi = 96.0;
// A picture is drawn into an image of at most this many pixels (256 MB).
constexpr long long kMostImagePixels = 1LL << 26;

// The GUI application the drawing needs, made once on the offscreen platform unless the
// caller named a platform.
void ensureGuiApplication()
{
    // A second application object in one process is not allowed by Qt, so an existing one is kept,
    // whatever platform it runs on.
    if (QGuiApplication::instance())
        return;
    // Qt's own notes (a missing runtime folder and the like) are not the command's output.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            fprintf(stderr, "%s\n", qPrintable(text));
    });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // It lives until the process ends: Qt's globals are gone before static destructors run.
    static int argc = 1;
    // QGuiApplication keeps references to argc and argv for as long as it lives, so these are
    // static instead of locals that end with the call.
    static char name[] = "dorvane-cli";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

// The folder whose files stand in for pictures missing at their stored names.
std::string programFolder()
{
    // Qt knows this folder only once an application object exists, so ensureGuiApplication() has
    // to run first.
    return QCoreApplication::applicationDirPath().toLocal8Bit().toStdString();
}

QString qtPath(const std::string &path)
{
    // Paths arrive as bytes in the system's local encoding, and this is the one conversion used
    // before they are handed to Qt.
    return QString::fromLocal8Bit(path.c_str());
}

struct PixelSize
{
    int width = 0;
    int height = 0;
};

PixelSize sizeArgument(const std::string &text)
{
    // Splits at the first x of either case: "640x480" has it at index 3 and gives "640" and "480".
    // A second x stays in the height part, for integerArgument to judge.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos)
        throw UsageError{"--size takes WIDTHxHEIGHT"};
    return {integerArgument(text.substr(0, x), "WIDTH"),
            integerArgument(text.substr(x + 1), "HEIGHT")};
}

// Why a picture file did not load, in the reader's words.
std::string pictureFailure(const std::string &path)
{
    // Called after loading has already failed. The file is read and parsed a second time just to
    // obtain an error to report, so the parsed result is dropped.
    const std::optional<std::string> bytes = readPictureFile(path);
    if (!bytes)
        return "the file cannot be read";
    const std::string_view view(*bytes);
    if (path.size() >= 3 && sameExtension(path.substr(path.size() - 4), ".WMF"))
        return std::string(metafileErrorText(readMetafile(view).error));
    return std::string(bitmapErrorText(readBitmapFile(view, kMostPicturePixels).error));
}

} // namespace

// Arguments are sorted into the size and the plain words before any work is done, so a usage error
// costs no Qt start-up. The picture is then loaded, measured, drawn into an image in memory and
// saved.
int pictureCommand(Invocation &call)
{
    std::vector<std::string> words;
    std::optional<PixelSize> size;
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        if (call.args[i] == "--size")
            size = sizeArgument(optionValue(call.args, i));
        else if (call.args[i].rfind("--", 0) == 0)
            throw UsageError{"unknown option \"" + call.args[i] + "\""};
        else
            words.push_back(call.args[i]);
    }
    if (words.size() != 2)
        throw UsageError{"expects a picture file and an output file"};
    ensureGuiApplication();
    const Picture picture = loadPictureFile(qtPath(words[0]));
    if (picture.isNull()) {
        call.err << "dorvane-cli: cannot load picture " << words[0] << ": "
                 << pictureFailure(words[0]) << '\n';
        return kExitFailed;
    }
    // The natural size depends on the resolution given; an explicit --size replaces it entirely,
    // and the proportions are then the caller's.
    const QSize natural = picture.naturalSize(kScreenDpi);
    const QSize shown = size ? QSize(size->width, size->height) : natural;
    // The width is widened before multiplying, as 65536 x 65536 would overflow an int. The limit
    // itself is allowed: 8192 x 8192 is exactly 67108864 pixels.
    if (shown.isEmpty() || (long long)shown.width() * shown.height() > kMostImagePixels) {
        call.err << "dorvane-cli: the picture is too large to draw at " << shown.width() << 'x'
                 << shown.height() << " pixels\n";
        return kExitFailed;
    }
    // White is the ground the picture is drawn on. The format is named in the save call, so the
    // output is a PNG whatever its file name ends in.
    const QImage image = picture.toImage(shown, Qt::white);
    if (image.isNull() || !image.save(qtPath(words[1]), "PNG")) {
        call.err << "dorvane-cli: cannot write " << words[1] << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

namespace {

double inchesArgument(const std::string &text, std::string_view what)
{
    char *end = nullptr;
    // strtod stops at the first character it cannot use, so "1.5in" leaves end at "in" and is
    // refused. Empty text needs its own test: end would then point at the terminator, as after a
    // complete number.
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || value < 0 || value > 100)
        throw UsageError{std::string(what) + " takes inches from 0 to 100"};
    return value;
}

// The PDF writer set up as the program's printer: Letter, portrait, at 600 dpi.
void setUpWriter(QPdfWriter &writer)
{
    writer.setPageSize(QPageSize(QPageSize::Letter));
    // At 600 dots per inch the 8.5 x 11 inch sheet measures 5100 by 6600 dots.
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("Dorvane"));
}

} // namespace

// Checks run from cheap to costly: the arguments, then the document and the record number, then
// the query, and Qt is started only when there is something to print. A failure before the writer
// is created leaves the output file untouched.
int printCommand(Invocation &call)
{
    PrintSettings settings;
    std::optional<int> record;
    bool all = false;
    std::vector<std::string> words;
    std::vector<QueryOption> query;
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        const std::string &arg = call.args[i];
        // Query options are tried first; an argument that is not one falls through to the names
        // below. They are collected and applied later, since the document is not open yet.
        if (auto option = parseQueryOption(call.args, i))
            query.push_back(std::move(*option));
        else if (arg == "--record")
            record = integerArgument(optionValue(call.args, i), "N");
        else if (arg == "--all")
            all = true;
        else if (arg == "--copies")
            settings.copies = integerArgument(optionValue(call.args, i), "N");
        else if (arg == "--color" || arg == "--colour")
            settings.colour = true;
        else if (arg == "--top")
            settings.topMargin = float(inchesArgument(optionValue(call.args, i), "--top"));
        else if (arg == "--left")
            settings.leftMargin = float(inchesArgument(optionValue(call.args, i), "--left"));
        else if (arg.rfind("--", 0) == 0)
            throw UsageError{"unknown option \"" + arg + "\""};
        else
            words.push_back(arg);
    }
    if (words.size() != 2)
        throw UsageError{"expects a document and an output file"};
    // Each way of choosing records counts once, however many query options were given: --record
    // with --all makes 2 and is refused, two query options make 1 and pass.
    if (int(record.has_value()) + int(all) + int(!query.empty()) > 1)
        throw UsageError{"--record, --all and the query options exclude each other"};
    if (settings.copies > 999)
        throw UsageError{"--copies takes 1 to 999"};

    auto doc = openDocument(documentPath(words[0]), call.err);
    if (!doc)
        return kExitFailed;
    // Records are numbered from 1, and the upper bound is known only after the document is open.
    if (record && (*record < 1 || *record > recordCount(*doc))) {
        call.err << "dorvane-cli: the document has no record " << *record << '\n';
        return kExitFailed;
    }
    // Without any choice the range is the current record, which is set to 1 below, so a plain
    // print gives the first record.
    settings.range = all ? PrintRange::AllRecords : PrintRange::CurrentRecord;
    if (!query.empty()) {
        // Only a failed application stops the command; any other result goes on to print the
        // queried records.
        if (applyQueryOptions(*doc, query, call.err) == QueryApplication::Failed)
            return kExitFailed;
        settings.range = PrintRange::QueriedRecords;
    }
    // For --record 7 this makes 7 the current record, which the range chosen above then prints.
    doc->currentRecord = record.value_or(1);

    ensureGuiApplication();
    QPdfWriter writer(qtPath(words[1]));
    setUpWriter(writer);
    PrintOutcome outcome;
    {
        // The inner block destroys the surface before the output is looked at, and the writer,
        // declared outside it, outlives the surface that draws on it.
        RecordPrinter surface(writer, programFolder(), kScreenDpi);
        outcome =
            printRecords(*doc, settings, surface, PrintHooks{}, DateConventions::fromSystem());
    }
    if (outcome.message) {
        reportMessage(call.err, outcome.message->text);
        return kExitFailed;
    }
    if (!QFile::exists(qtPath(words[1]))) {
        call.err << "dorvane-cli: cannot write " << words[1] << '\n';
        return kExitFailed;
    }
    call.out << outcome.pagesPrinted << (outcome.pagesPrinted == 1 ? " page" : " pages")
             << " printed\n";
    return kExitOk;
}

int printHistoryCommand(Invocation &call)
{
    std::vector<std::string> words;
    std::string header;
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        if (call.args[i] == "--header")
            header = documentText(optionValue(call.args, i), call.err);
        else if (call.args[i].rfind("--", 0) == 0)
            throw UsageError{"unknown option \"" + call.args[i] + "\""};
        else
            words.push_back(call.args[i]);
    }
    if (words.size() != 2)
        throw UsageError{"expects a history file and an output file"};
    // A name that already has the history extension is used as given; any other is turned into the
    // path of its history file.
    const std::string file =
        sameExtension(extensionOf(words[0]), ".DHF") ? words[0] : historyFilePath(words[0]);
    const auto resolved = resolveCaseInsensitive(file);
    // Reading the bytes here is only a test. loadHistory() is called without a result being looked
    // at, so an unreadable file has to be reported before it.
    if (!resolved || !readFileBytes(*resolved)) {
        call.err << "dorvane-cli: cannot read " << file << '\n';
        return kExitFailed;
    }
    QueryHistory history;
    QueryTotals totals;
    loadHistory(history, totals, *resolved);

    ensureGuiApplication();
    QPdfWriter writer(qtPath(words[1]));
    setUpWriter(writer);
    bool printed = false;
    {
        RecordPrinter surface(writer, {}, kScreenDpi);
        // The text is laid out from the history just loaded; the header is passed separately and
        // stays empty when --header is not given.
        printed = printHistory(historyPrintText(history), header, surface);
    }
    if (!printed || !QFile::exists(qtPath(words[1]))) {
        call.err << "dorvane-cli: cannot write " << words[1] << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace dorvane::cli
