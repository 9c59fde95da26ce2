// The date rule under pinned settings and a pinned current year: DateValide, the check's
// VerificationDates and ConvertitDate agree with each other, and, for the settings without
// eras, with the rule stated plainly; a valid date written out again in the order of the
// settings is the same date.
//
// The input: the settings, the current year, the text of the date field.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "ConversionDate.h"
#include "Ecart.h"
#include "Erreurs.h"
#include "HorlogeDates.h"
#include "ReglagesDates.h"

using namespace controle;
using namespace controle::fuzz;

namespace {

int anneeCourante = 2024;

int AnneeEpinglee() {
    return anneeCourante;
}

ReglagesDates Reglages(std::string format, char separateur) {
    ReglagesDates r;
    r.FormatDateCourt = std::move(format);
    r.SeparateurDate = separateur;
    return r;
}

// Far-East settings with eras, whose rule this target only holds to agreeing with itself.
ReglagesDates ExtremeOrient(std::string format, int langue, int decalage) {
    ReglagesDates r = Reglages(std::move(format), '/');
    r.LanguePrincipale = langue;
    r.ModeExtremeOrient = true;
    r.MarqueurAM = "AM";
    r.MarqueurPM = "PM";
    r.Eres[0] = {"\x95\xbd\x90\xac", decalage};
    r.Eres[1] = {"R", 2018};
    return r;
}

const ReglagesDates ReglagesSimples[] = {
    Reglages("dd/MM/yyyy", '/'),
    Reglages("MM/dd/yyyy", '/'),
    Reglages("yyyy-MM-dd", '-'),
    Reglages("d.M.yy", '.'),
    Reglages("dd MM yyyy", ' '),
    Reglages("gg y/M/d", '/'),
    Reglages("", '/'),
    Reglages("dd/MM/yyyy", '1'),
    Reglages("'le' d/M/yyyy", '/'),
    Reglages("dd/MM/yyyy", '\0'),
    Reglages("m/d/yy", '/'),
};
const ReglagesDates ReglagesEres[] = {
    ExtremeOrient("gg e/MM/dd", LangueJaponais, 1988),
    ExtremeOrient("gg yyyy/MM/dd", LangueCoreen, 2333),
    ExtremeOrient("yyyy/MM/dd ddd", LangueJaponais, 0),
    ExtremeOrient("ee/MM/dd", 0x04, 1911),
};
constexpr int Annees[] = {2024, 2023, 2000, 2100, 1, 9999};

// The rule as written: the numbers, the separator, the century window, the calendar.
struct DateLue {
    bool Valide = false;
    Date Quand;
};

enum Ordre { MoisJourAnnee, JourMoisAnnee, AnneeMoisJour };

// The first d, m, y or e of the format, in either case, decides.
Ordre OrdreDe(std::string_view format) {
    for (const char c : format) {
        const char m = static_cast<char>(c | 0x20);
        if (m == 'm')
            return MoisJourAnnee;
        if (m == 'd')
            return JourMoisAnnee;
        if (m == 'y' || m == 'e')
            return AnneeMoisJour;
    }
    return MoisJourAnnee;
}

class Regle {
public:
    Regle(std::string_view texte, const ReglagesDates& r) : t_(texte), r_(r) {}

    DateLue Lit() {
        const Ordre ordre = OrdreDe(r_.FormatDateCourt);
        if (!r_.FormatDateCourt.empty() && r_.FormatDateCourt[0] == 'g')
            while (p_ < t_.size() && !Chiffre())
                ++p_;
        int n[3], l[3];
        if (!Nombre(n[0], l[0]) || !Separateur() || !Nombre(n[1], l[1]))
            return {};
        Date d;
        if (Separateur()) {
            if (!Nombre(n[2], l[2]))
                return {};
            const int jour = ordre == MoisJourAnnee ? 1 : ordre == JourMoisAnnee ? 0 : 2;
            const int mois = ordre == MoisJourAnnee ? 0 : 1;
            const int an = ordre == AnneeMoisJour ? 0 : 2;
            d.Jour = n[jour];
            d.Mois = n[mois];
            d.Annee = n[an];
            if (l[an] <= 2) {
                const int base = anneeCourante - 50;
                d.Annee += 100 * (base / 100);
                if (d.Annee < base)
                    d.Annee += 100;
            }
        } else {
            d.Annee = anneeCourante;
            d.Jour = ordre == JourMoisAnnee ? n[0] : n[1];
            d.Mois = ordre == JourMoisAnnee ? n[1] : n[0];
        }
        Separateur();
        Espaces();
        return {p_ == t_.size() && Existe(d), d};
    }

private:
    bool Chiffre() const { return t_[p_] >= '0' && t_[p_] <= '9'; }
    void Espaces() {
        while (p_ < t_.size() && t_[p_] == ' ')
            ++p_;
    }
    bool Nombre(int& valeur, int& longueur) {
        Espaces();
        valeur = longueur = 0;
        while (p_ < t_.size() && Chiffre() && valeur < 1000) {
            valeur = valeur * 10 + (t_[p_++] - '0');
            ++longueur;
        }
        return longueur > 0;
    }
    bool Separateur() {
        Espaces();
        if (p_ < t_.size() && t_[p_] == r_.SeparateurDate) {
            ++p_;
            return true;
        }
        return false;
    }
    static bool Existe(const Date& d) {
        if (d.Annee < 1 || d.Annee > 9999 || d.Mois < 1 || d.Mois > 12 || d.Jour < 1)
            return false;
        const bool bissextile = d.Annee % 4 == 0 && (d.Annee % 100 != 0 || d.Annee % 400 == 0);
        const int jours[] = {31, bissextile ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        return d.Jour <= jours[d.Mois - 1];
    }

    std::string_view t_;
    const ReglagesDates& r_;
    std::size_t p_ = 0;
};

// The three ways agree; returns the verdict, with the date when valid.
DateLue Juge(std::string_view texte, const ReglagesDates& reglages) {
    const bool valide = DateValide(texte, reglages);
    Verifie(VerificationDates(reglages).Valide(texte) == valide,
            [&] { return "VerificationDates et DateValide divergent sur " + Montre(texte); });
    Verifie(DateValide(texte, reglages) == valide,
            [&] { return "verdict instable sur " + Montre(texte); });
    DateLue lue;
    try {
        lue = {true, ConvertitDate(texte, reglages)};
    } catch (const EConvertError& e) {
        const std::string attendu = "'" + std::string(texte) + "' n'est pas une date correcte";
        // what() ends at the first code 0 that the text may hold.
        Verifie(std::string_view(e.what()) == attendu.c_str(),
                [&] { return "message : " + Montre(e.what()); });
    }
    Verifie(lue.Valide == valide,
            [&] { return "ConvertitDate et DateValide divergent sur " + Montre(texte); });
    return lue;
}

std::string Montre(const Date& d) {
    return std::to_string(d.Jour) + "/" + std::to_string(d.Mois) + "/" + std::to_string(d.Annee);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    RemplaceLectureAnnee(AnneeEpinglee);
    anneeCourante = Annees[data[1] % std::size(Annees)];
    const std::string_view texte(reinterpret_cast<const char*>(data) + 2, size - 2);
    constexpr std::size_t nbSimples = std::size(ReglagesSimples);
    const std::size_t choix = data[0] % (nbSimples + std::size(ReglagesEres));
    if (choix >= nbSimples) {
        Juge(texte, ReglagesEres[choix - nbSimples]);
        return 0;
    }
    const ReglagesDates& reglages = ReglagesSimples[choix];
    const DateLue lue = Juge(texte, reglages);
    const DateLue voulue = Regle(texte, reglages).Lit();
    Verifie(lue.Valide == voulue.Valide && (!lue.Valide || lue.Quand == voulue.Quand), [&] {
        return Montre(texte) + " sous \"" + reglages.FormatDateCourt +
               "\" : " + (lue.Valide ? Montre(lue.Quand) : "invalide") + " au lieu de " +
               (voulue.Valide ? Montre(voulue.Quand) : "invalide");
    });
    // Written out again, four-digit year, in the order of the settings: the same date.
    const char s = reglages.SeparateurDate;
    if (lue.Valide && s != ' ' && (s < '0' || s > '9')) {
        const Date& d = lue.Quand;
        char chiffres[8];
        std::snprintf(chiffres, sizeof chiffres, "%04d", d.Annee);
        const std::string an = chiffres, j = std::to_string(d.Jour), m = std::to_string(d.Mois);
        const Ordre ordre = OrdreDe(reglages.FormatDateCourt);
        const std::string ecrite = ordre == JourMoisAnnee   ? j + s + m + s + an
                                   : ordre == MoisJourAnnee ? m + s + j + s + an
                                                            : an + s + m + s + j;
        const DateLue relue = Juge(ecrite, reglages);
        Verifie(relue.Valide && relue.Quand == d,
                [&] { return Montre(ecrite) + " ne redonne pas " + Montre(d); });
    }
    return 0;
}
