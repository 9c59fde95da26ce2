#pragma once
#include <string>

#include "ReglagesOptions.h"

namespace controle_export {

// The text of --help, with the date settings that a check would use.
std::string TexteAide(const ReglagesEnVigueur& dates);

// The text of --version.
std::string TexteVersion();

} // namespace controle_export
