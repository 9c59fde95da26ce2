// Reads a file in every way the library has (lines, views, views with a search, the count,
// the copy as it stands, and those ways mixed) and holds each against the plain line rules.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Caracteres.h"
#include "Disposition.h"
#include "Ecart.h"
#include "FichierEphemere.h"
#include "FichierTexte.h"
#include "ReglesSimples.h"

using namespace controle;
using namespace controle::fuzz;

namespace {

const std::string LigneRemplissage =
    "17;01234;Ardivenne;01;BMS;N;12/03/1750;;;;MARTIN;Jean;;;;;;;;;;;;;;;;;;VELORANV3\r\n";

std::string Rang(std::size_t i, const Lignes& attendu) {
    return " (ligne " + std::to_string(i + 1) + " sur " + std::to_string(attendu.size()) + ")";
}

void VerifieLigne(const char* facon, std::size_t i, const Lignes& attendu, std::string_view lue) {
    Verifie(lue == attendu[i], [&] {
        return std::string(facon) + " : " + Montre(lue) + " au lieu de " + Montre(attendu[i]) +
               Rang(i, attendu);
    });
}

// Past the last line: end of file, and the empty line read without error, twice.
void VerifieFin(const char* facon, FichierTexte& f) {
    for (int fois = 0; fois < 2; ++fois) {
        Verifie(f.FinFichier(),
                [&] { return std::string(facon) + " : pas de fin de fichier après la dernière"; });
        Texte ligne = "reste";
        f.LitLigne(ligne);
        Verifie(ligne.empty(),
                [&] { return std::string(facon) + " : " + Montre(ligne) + " lu après la fin"; });
    }
    f.Ferme();
}

// Each line read by `lit` (a view valid until the next read), while FinFichier says so.
// With `marque`, the buffers have their characters to correct marked as they are read.
using Marque = void (*)(const char*, std::size_t, std::uint64_t*);

template <class Lecture>
void LitToutes(const char* facon, const std::string& chemin, const Lignes& attendu, Lecture lit,
               Marque marque = nullptr) {
    FichierTexte f;
    f.Assigne(chemin);
    f.OuvreLecture();
    if (marque != nullptr)
        f.MarqueOctets(marque);
    Texte reserve;
    for (std::size_t i = 0; i < attendu.size(); ++i) {
        Verifie(!f.FinFichier(), [&] {
            return std::string(facon) + " : fin de fichier trop tôt" + Rang(i, attendu);
        });
        VerifieLigne(facon, i, attendu, lit(f, reserve));
    }
    VerifieFin(facon, f);
}

// The search of the checks: a line said to hold no character to correct holds none.
std::string_view VueCherchee(FichierTexte& f, Texte& reserve, FichierTexte::ChercheOctets cherche) {
    bool sansACorriger = false;
    const std::string_view ligne = f.LitLigneVue(reserve, cherche, sansACorriger);
    if (sansACorriger)
        for (const char c : ligne)
            Verifie(!ACorrigerSimple(static_cast<unsigned char>(c)), [&] {
                return "vue cherchée : ligne dite sans caractère à corriger : " + Montre(ligne);
            });
    return ligne;
}

// The Open action's count: the lines that another follows passed, the others read.
void Compte(const std::string& chemin, const Lignes& attendu) {
    FichierTexte f;
    f.Assigne(chemin);
    f.OuvreLecture();
    std::int64_t nombre = 0;
    Texte derniere;
    while (!f.FinFichier()) {
        nombre += f.PasseLignesSuivies();
        f.LitLigne(derniere);
        ++nombre;
    }
    Verifie(nombre == static_cast<std::int64_t>(attendu.size()), [&] {
        return "compte : " + std::to_string(nombre) + " lignes au lieu de " +
               std::to_string(attendu.size());
    });
    if (!attendu.empty())
        Verifie(derniere == attendu.back(), [&] {
            return "compte : dernière ligne " + Montre(derniere) + " au lieu de " +
                   Montre(attendu.back());
        });
    f.Ferme();
}

// The copy loop of the header-free copy, from the first line: each line then CR LF.
void Copie(const std::string& chemin, const Lignes& attendu) {
    const std::string cheminCopie = Dossier().Chemin("copie.TXT");
    FichierTexte f, copie;
    f.Assigne(chemin);
    f.OuvreLecture();
    copie.Assigne(cheminCopie);
    copie.CreeEcriture();
    copie.PrevoitTaille(f.Taille());
    Texte reserve;
    while (!f.FinFichier()) {
        f.CopieLignesTellesQuelles(copie);
        if (!f.FinFichier())
            copie.EcritLigne(f.LitLigneVue(reserve));
    }
    copie.Ferme();
    f.Ferme();
    const std::string voulu = CopieSimple(attendu, 0);
    const std::string obtenu = DossierEphemere::Lit(cheminCopie);
    if (obtenu != voulu) {
        const auto ecart = std::mismatch(obtenu.begin(), obtenu.end(), voulu.begin(), voulu.end());
        const auto ou = static_cast<std::size_t>(ecart.first - obtenu.begin());
        Ecart("copie : " + std::to_string(obtenu.size()) + " octets au lieu de " +
              std::to_string(voulu.size()) + ", premier écart à l'octet " + std::to_string(ou));
    }
}

// The ways mixed line after line, as `choix` says two bits at a time: a line, a view, a
// view with the search, or the lines that another follows passed.
void Melange(const std::string& chemin, const Lignes& attendu, std::uint8_t choix) {
    FichierTexte f;
    f.Assigne(chemin);
    f.OuvreLecture();
    Texte ligne, reserve;
    std::size_t i = 0;
    for (unsigned pas = 0; i < attendu.size(); ++pas) {
        Verifie(!f.FinFichier(),
                [&] { return "mélange : fin de fichier trop tôt" + Rang(i, attendu); });
        switch ((choix >> (2 * (pas % 4))) & 3) {
        case 0:
            f.LitLigne(ligne);
            VerifieLigne("mélange, ligne", i++, attendu, ligne);
            break;
        case 1:
            VerifieLigne("mélange, vue", i, attendu, f.LitLigneVue(reserve));
            ++i;
            break;
        case 2:
            VerifieLigne("mélange, vue cherchée", i, attendu,
                         VueCherchee(f, reserve, ProchainACorriger));
            ++i;
            break;
        default: {
            const std::int64_t passees = f.PasseLignesSuivies();
            Verifie(passees >= 0 && i + static_cast<std::size_t>(passees) < attendu.size(), [&] {
                return "mélange : " + std::to_string(passees) + " lignes passées" +
                       Rang(i, attendu);
            });
            i += static_cast<std::size_t>(passees);
            // The count's way: a line read after the lines passed, so that the loop moves on.
            f.LitLigne(ligne);
            VerifieLigne("mélange, ligne après celles passées", i++, attendu, ligne);
        }
        }
    }
    VerifieFin("mélange", f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Plan plan = LitPlan(data, size);
    const Disposition d = Dispose(plan, "", LigneRemplissage);
    const std::string chemin = Dossier().Ecrit("export.txt", d.Octets);
    const Lignes attendu = LignesSimples(d.Octets);
    const std::uint8_t choix = size > 3 ? data[3] : 0;
    // The search and its marks, the fast way or the portable one, as the form byte says.
    const bool portable = (choix & 4) != 0;
    const Marque marque = (choix & 8) == 0 ? nullptr
                          : portable       ? MarqueACorrigerPortable
                                           : MarqueACorriger;

    // A file of several buffers is read by the count and one other way, as the form byte
    // says: each way costs a read of several MiB.
    const bool petit = d.Octets.size() <= TailleTamponLecture;
    const int facon = (choix >> 4) % 5;
    if (petit || facon == 0)
        LitToutes("ligne", chemin, attendu, [](FichierTexte& f, Texte& ligne) {
            f.LitLigne(ligne);
            return std::string_view(ligne);
        });
    if (petit || facon == 1)
        LitToutes("vue", chemin, attendu,
                  [](FichierTexte& f, Texte& reserve) { return f.LitLigneVue(reserve); });
    if (petit || facon == 2)
        LitToutes(
            "vue cherchée", chemin, attendu,
            [portable](FichierTexte& f, Texte& reserve) {
                return VueCherchee(f, reserve,
                                   portable ? ProchainACorrigerPortable : ProchainACorriger);
            },
            marque);
    Compte(chemin, attendu);
    if (petit || facon == 3)
        Copie(chemin, attendu);
    if (petit || facon == 4)
        Melange(chemin, attendu, choix);
    // The count, the fastest way, with the motif on each side of the boundary as well.
    if (d.Ou != Ancre::TelQuel)
        for (int decalage = -2; decalage <= 2; ++decalage) {
            if (decalage == plan.Decalage)
                continue;
            Plan voisin = plan;
            voisin.Decalage = decalage;
            const std::string octets = Dispose(voisin, "", LigneRemplissage).Octets;
            Compte(Dossier().Ecrit("export.txt", octets), LignesSimples(octets));
        }
    return 0;
}
