// Writes the manual pages dorvane.1 and dorvane-cli.1 into a folder, from the texts the help
// of both programs prints.
#include "CliCommandTable.h"
#include "Manual.h"

#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::cerr << "usage: dorvane_make_manual_pages FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    using dorvane::cli::ManualPage;
    const auto texts = dorvane::cli::commandTexts(dorvane::cli::allCommands());
    for (const auto &[name, page] : {std::pair{"dorvane.1", ManualPage::DesktopProgram},
                                     std::pair{"dorvane-cli.1", ManualPage::CommandLine}}) {
        std::ofstream file(folder + "/" + name, std::ios::binary | std::ios::trunc);
        file << dorvane::cli::manualPage(page, texts);
        if (!file.flush()) {
            std::cerr << "cannot write " << folder << '/' << name << '\n';
            return 1;
        }
    }
    return 0;
}
