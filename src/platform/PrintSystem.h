#pragma once

#include <string>

class QPrinter;

namespace dorvane {

/// What the system's print service says about printing, in its own words.
struct PrintSystem
{
    /// Why no printer can be chosen (no print service answers, none is set up); empty when
    /// there are printers.
    static std::string noPrinterReason();
    /// Why the printer would not take a job now (it rejects jobs, it is gone); empty when it
    /// takes jobs, and for output to a file.
    static std::string refusalReason(const QPrinter &printer);
};

} // namespace dorvane
