/*
 * Asks CUPS why printing is not possible and returns the reason as text, where an empty string
 * means no objection. One check covers the whole list of printers, the other a single chosen
 * printer. Both prefer the service's own wording and use a fixed sentence when it gives none.
 */
#include "PrintSystem.h"

#include <QPrinter>

#include <cups/cups.h>

#include <cstring>

namespace dorvane {

namespace {

std::string lastError(const char *otherwise)
{
    const char *text = cupsLastErrorString();
    return text && *text ? std::string(text) : std::string(otherwise);
}

} // namespace

std::string PrintSystem::noPrinterReason()
{
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    // Separates an empty list from a failed request: statuses up to this one are successes.
    const bool answered = cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
    cupsFreeDests(count, dests);
    if (count > 0)
        return {};
    return answered ? std::string("no printer is set up") : lastError("no print service answers");
}

std::string PrintSystem::refusalReason(const QPrinter &printer)
{
    // Output that goes to a file needs no queue, so the service is not asked.
    if (printer.outputFormat() != QPrinter::NativeFormat || !printer.outputFileName().isEmpty())
        return {};
    const QByteArray name = printer.printerName().toLocal8Bit();
    // A printer's instance follows its name after a slash; the service knows the name.
    const QByteArray queue = name.left(name.indexOf('/') < 0 ? name.size() : name.indexOf('/'));
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
    if (!dest)
        return lastError("the printer is not known to the print service");
    std::string reason;
    const char *accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    // A missing option counts as accepting and leaves the reason empty.
    if (accepting && (std::strcmp(accepting, "false") == 0 || std::strcmp(accepting, "0") == 0)) {
        const char *message =
            cupsGetOption("printer-state-message", dest->num_options, dest->options);
        // Copied into a string because the option text belongs to dest, which is freed below.
        reason = message && *message ? std::string(message)
                                     : std::string("the printer does not accept jobs");
    }
    cupsFreeDests(1, dest);
    return reason;
}

} // namespace dorvane
