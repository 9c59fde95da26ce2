#include "ReglagesOptions.h"

#include <cstdlib>

#include "LocaleDates.h"

namespace controle_export {
namespace {

// The separator that a short date format writes: its first sign that is neither a field
// letter, nor a space, nor a quote ('/' in dd/MM/yyyy, '-' in yyyy-MM-dd).
std::optional<char> SeparateurDuFormat(const std::string& format) {
    for (const char c : format) {
        const bool lettre = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!lettre && c != ' ' && c != '\'' && c != '"')
            return c;
    }
    return std::nullopt;
}

// The locale that the environment asks for dates, in the C library's order.
std::string LocaleDemandee() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"})
        if (const char* valeur = std::getenv(variable); valeur != nullptr && *valeur != '\0')
            return valeur;
    return "C";
}

} // namespace

ReglagesEnVigueur ReglagesDesOptions(const Options& options) {
    ReglagesEnVigueur enVigueur;
    if (const std::optional<controle::DonneesLocale> donnees = controle::LitDonneesLocale()) {
        enVigueur.Reglages = controle::ReglagesDepuisLocale(*donnees);
        enVigueur.Locale = donnees->Nom;
    } else {
        enVigueur.Locale = LocaleDemandee();
        enVigueur.OrigineFormat = enVigueur.OrigineSeparateur = Origine::Defaut;
    }
    controle::ReglagesDates& reglages = enVigueur.Reglages;
    if (options.FormatDate) {
        reglages.FormatDateCourt = *options.FormatDate;
        enVigueur.OrigineFormat = Origine::OptionFormat;
        if (const std::optional<char> separateur = SeparateurDuFormat(*options.FormatDate)) {
            reglages.SeparateurDate = *separateur;
            enVigueur.OrigineSeparateur = Origine::OptionFormat;
        }
    }
    if (options.SeparateurDate) {
        reglages.SeparateurDate = *options.SeparateurDate;
        enVigueur.OrigineSeparateur = Origine::OptionSeparateur;
    }
    return enVigueur;
}

const char* NomOrigine(Origine origine) {
    switch (origine) {
    case Origine::OptionFormat:
        return "--format-date";
    case Origine::OptionSeparateur:
        return "--separateur-date";
    case Origine::ReglagesRegionaux:
        return "reglages-regionaux";
    case Origine::Defaut:
        return "defaut";
    }
    return "";
}

std::string TexteOrigine(Origine origine, const std::string& locale) {
    switch (origine) {
    case Origine::ReglagesRegionaux:
        return "réglages régionaux de la locale " + locale;
    case Origine::Defaut:
        return "valeur par défaut : la locale " + locale + " est introuvable";
    default:
        return std::string("option ") + NomOrigine(origine);
    }
}

} // namespace controle_export
