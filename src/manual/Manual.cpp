/*
 * Produces the help texts and manual pages of both programs from one set of constants plus the
 * command table the caller passes in. The help functions write those texts plainly, while
 * manualPage() passes them through roff() and wraps them in man macros. A manual page is put
 * together in order: header(), the synopsis and description, the commands for the command line's
 * page, options() and footer(). Macros and font changes are written straight to the stream,
 * because roff() would escape their backslashes.
 */
#include "Manual.h"

#include <ostream>
#include <sstream>
#include <vector>

namespace dorvane::cli {
namespace {

struct ProgramOption
{
    std::string_view name;
    std::string_view summary;
};

// Read by both desktopProgramHelp() and the manual page, so an entry added here appears in both.
constexpr ProgramOption kDesktopOptions[] = {
    {"--help", "prints how the program is started and exits"},
    {"--version", "prints the program's version and exits"},
    {"--screenshot FOLDER",
     "writes pictures of the three modes of the window into FOLDER and exits"},
};

// Only the manual page reads this table; printCommandHelp() spells these options out in its own
// usage lines, so a change here has to be made there as well.
constexpr ProgramOption kCommandLineOptions[] = {
    {"--help, help", "prints the commands and exits"},
    {"--version", "prints the program's version and exits"},
};

constexpr std::string_view kDesktopSummary =
    "Dorvane is a desktop database manager for one person. A document is one database: a "
    "screen template laid out on a design page and up to 50 typed fields (Character, Numeric, "
    "List, Date, Note, Pic/Sound, Formula and Data List). The same template is the form the "
    "records are typed into. A document is two text files side by side, NAME.DNF (the "
    "template) and NAME.DNV (the fields and the records).";

// The line break shows in the help, while man joins the two lines into one paragraph. A line after
// such a break must not start with a dot or an apostrophe, since roff() guards only the start of
// the whole text.
constexpr std::string_view kDesktopDocument =
    "DOCUMENT.DNF names a document to open at start, with its .DNF extension.\nOn the very "
    "first start the example document 7example.dnf opens instead.";

constexpr std::string_view kCommandLineSummary =
    "dorvane-cli does the work of Dorvane's commands from the shell, for batch work and "
    "scripts. A document is named with or without its .DNF extension. Output is plain lines in "
    "UTF-8; the documents hold Windows-1252 text. Errors go to standard error with the "
    "program's own message text. \"--\" ends the options: every argument after it is taken as "
    "it is, even one that starts with \"--\".";

constexpr std::string_view kExitStatus =
    "0 on success, 1 when a rule refuses the command or a file cannot be read or written, 2 for "
    "a usage error.";

constexpr std::string_view kConfiguration =
    "The preferences file configur.dnl lives in the folder dnfiles below the program folder "
    "when that folder is writable, else in $XDG_CONFIG_HOME/dorvane/dnfiles (by default "
    "~/.config/dorvane/dnfiles); an installed program, with share/dorvane beside its bin "
    "folder, always uses the latter. The example document, the help and the media of the example "
    "are looked up in the program folder and then in share/dorvane beside it.";

// Text as man(7) reads it: backslashes and hyphens escaped, no line taken as a request.
std::string roff(std::string_view text)
{
    // For example, "--version" becomes "\-\-version" and a single backslash becomes "\e"; other
    // bytes are copied unchanged.
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // A text starting with ".DNF" would be taken as a macro call and vanish from the page. The
    // "\&" put before it prints nothing but moves the dot away from the start of the line.
    if (!out.empty() && (out.front() == '.' || out.front() == '\''))
        out.insert(0, "\\&");
    return out;
}

void header(std::ostream &out, std::string_view name, std::string_view what)
{
    // The empty quoted argument leaves the date out while keeping the later arguments of .TH in
    // their places. The NAME line keeps the form "name \- description", which the whatis index is
    // built from.
    out << ".TH " << roff(name) << " 1 \"\" \"Dorvane " << programVersion()
        << "\" \"User Commands\"\n.SH NAME\n"
        << roff(name) << " \\- " << roff(what) << '\n';
}

// The list is taken as auto because the two option tables are arrays of different lengths; a
// reference keeps the length that the loop needs.
void options(std::ostream &out, const auto &list)
{
    out << ".SH OPTIONS\n";
    for (const ProgramOption &option : list)
        out << ".TP\n.B " << roff(option.name) << '\n' << roff(option.summary) << '\n';
}

void footer(std::ostream &out, std::string_view other)
{
    // The other page's name is written as it comes, so the caller must pass it already escaped, as
    // in "dorvane\\-cli". .BR sets its arguments in bold and roman by turns and joins them without
    // a space, giving dorvane(1).
    out << ".SH FILES\n" << roff(kConfiguration) << "\n.SH SEE ALSO\n.BR " << other << " (1)\n";
}

} // namespace

std::string_view programVersion()
{
    // The macro has to be defined by the build as a string literal, so that the returned view
    // stays valid after the call.
    return DORVANE_VERSION;
}

std::string desktopProgramHelp()
{
    std::string text = "usage: dorvane [OPTION] [DOCUMENT.DNF]\n\n";
    text += std::string(kDesktopDocument) + "\n\noptions:\n";
    for (const ProgramOption &option : kDesktopOptions)
        text += "  " + std::string(option.name) + "\n      " + std::string(option.summary) + '\n';
    return text;
}

void printCommandHelp(std::ostream &out, std::span<const CommandText> commands)
{
    out << "usage: dorvane-cli COMMAND [ARGUMENTS]\n       dorvane-cli --help | --version\n\n"
           "\"--\" ends the options: every argument after it is taken as it is, even one that\n"
           "starts with \"--\" (dorvane-cli search DOC -- --draft).\n\ncommands:\n";
    // A command without arguments has an empty usage, which leaves just a trailing space after its
    // name.
    for (const CommandText &command : commands)
        out << "  " << command.name << ' ' << command.usage << "\n      " << command.summary
            << '\n';
}

void printCommandHelp(std::ostream &out, const CommandText &command)
{
    out << "usage: dorvane-cli " << command.name << ' ' << command.usage << "\n\n"
        << command.summary << '\n';
}

std::string manualPage(ManualPage page, std::span<const CommandText> commands)
{
    std::ostringstream out;
    // The desktop page ignores commands. The other page needs them: with the default empty span
    // its COMMANDS section has a heading and no entries.
    if (page == ManualPage::DesktopProgram) {
        header(out, "dorvane", "desktop database manager");
        out << ".SH SYNOPSIS\n.B dorvane\n[\\fIOPTION\\fR] [\\fIDOCUMENT.DNF\\fR]\n"
            << ".SH DESCRIPTION\n"
            << roff(kDesktopSummary) << "\n.PP\n"
            << roff(kDesktopDocument) << '\n';
        options(out, kDesktopOptions);
        footer(out, "dorvane\\-cli");
    } else {
        header(out, "dorvane-cli", "work on Dorvane documents from the shell");
        out << ".SH SYNOPSIS\n.B dorvane\\-cli\n\\fICOMMAND\\fR [\\fIARGUMENTS\\fR]\n"
            << ".SH DESCRIPTION\n"
            << roff(kCommandLineSummary) << "\n.SH COMMANDS\n";
        // Name and usage are escaped separately but share one .B line, so both come out bold as
        // the tag of the paragraph that holds the summary.
        for (const CommandText &command : commands)
            out << ".TP\n.B " << roff(command.name) << ' ' << roff(command.usage) << '\n'
                << roff(command.summary) << '\n';
        options(out, kCommandLineOptions);
        out << ".SH EXIT STATUS\n" << roff(kExitStatus) << '\n';
        footer(out, "dorvane");
    }
    return out.str();
}

} // namespace dorvane::cli
