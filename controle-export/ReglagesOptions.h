#pragma once
#include <string>

#include "Options.h"
#include "ReglagesDates.h"

namespace controle_export {

// Where a date setting in force comes from.
enum class Origine {
    OptionFormat,
    OptionSeparateur,
    ReglagesRegionaux,
    Defaut, // the locale asked for cannot be opened (not installed): the rule's defaults
};

// The date settings of a run, and where its format and separator come from, so that the
// user can tell why a date is judged as it is.
struct ReglagesEnVigueur {
    controle::ReglagesDates Reglages;
    // The locale for dates: as the C library names it, or as the environment asks for it
    // when it cannot be opened.
    std::string Locale;
    Origine OrigineFormat = Origine::ReglagesRegionaux;
    Origine OrigineSeparateur = Origine::ReglagesRegionaux;
};

// The user's regional date settings, with the format and separator given on the command
// line in their place.
ReglagesEnVigueur ReglagesDesOptions(const Options& options);

// The origin's name in the JSON output: "--format-date", "--separateur-date",
// "reglages-regionaux" or "defaut".
const char* NomOrigine(Origine origine);

// The origin in French for the user: "option --format-date", "réglages régionaux de la
// locale fr_FR.UTF-8"...
std::string TexteOrigine(Origine origine, const std::string& locale);

} // namespace controle_export
