// Stand-in for the system date conventions until the core's formats provide them.
#include "document/Formats.h"

namespace dorvane {

DateConventions DateConventions::fromSystem()
{
    return DateConventions{};
}

} // namespace dorvane
