// The cuts of a record in every way the library has (the step, the whole record, the fields
// a check wants, the separators' places both ways), the text search they rest on, the
// record tests, and the search and marks of the characters to correct, each held against
// the plain rule.
//
// The input: the number of fields, 8 bytes whose bits choose the wanted fields, the line.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Balayage.h"
#include "Caracteres.h"
#include "Champs.h"
#include "Ecart.h"
#include "ReglesSimples.h"
#include "Texte.h"

using namespace controle;
using namespace controle::fuzz;

namespace {

std::string Champ(int k, std::string_view obtenu, std::string_view voulu) {
    return "champ " + std::to_string(k) + " : " + Montre(obtenu) + " au lieu de " + Montre(voulu);
}

void VerifieDecoupes(std::string_view ligne, int nbChamps, std::span<const int> voulus) {
    const std::vector<std::string_view> attendus = ChampsSimples(ligne, nbChamps);

    // The step, as the Open action takes fields: each field, and what remains after it.
    std::string_view reste = ligne;
    for (int k = 1; k < nbChamps; ++k) {
        const std::string_view champ = DecoupeChamps(reste);
        Verifie(champ == attendus[k], [&] { return "pas à pas, " + Champ(k, champ, attendus[k]); });
    }
    Verifie(reste == attendus[nbChamps],
            [&] { return "pas à pas, reste : " + Champ(nbChamps, reste, attendus[nbChamps]); });

    std::array<std::string_view, MaxChamps + 1> champs{};
    DecoupeEnregistrement(ligne, nbChamps, champs.data());
    for (int k = 1; k <= nbChamps; ++k)
        Verifie(champs[k] == attendus[k],
                [&] { return "enregistrement, " + Champ(k, champs[k], attendus[k]); });

    // Only the wanted fields are written; the others keep what they held.
    if (!voulus.empty()) {
        const std::string_view temoin = "\x01temoin";
        champs.fill(temoin);
        ChampsVoulus(ligne, nbChamps, voulus, champs.data());
        std::size_t v = 0;
        for (int k = 1; k <= nbChamps; ++k) {
            const bool voulu = v < voulus.size() && voulus[v] == k;
            v += voulu;
            const std::string_view attendu = voulu ? attendus[k] : temoin;
            Verifie(champs[k] == attendu && (voulu || champs[k].data() == temoin.data()),
                    [&] { return "champs voulus, " + Champ(k, champs[k], attendu); });
        }
    }

    // The separators' places: the ";" before any code 0, at most as many as asked.
    std::vector<std::uint32_t> places;
    for (std::size_t i = 0; i < ligne.size() && ligne[i] != '\0'; ++i)
        if (ligne[i] == ';' && places.size() < static_cast<std::size_t>(nbChamps - 1))
            places.push_back(static_cast<std::uint32_t>(i));
    using Places = int (*)(std::string_view, int, std::uint32_t*);
    const std::pair<const char*, Places> facons[] = {
        {"places portables", PlacesSeparateursPortable},
        {"places AVX2", ProcesseurAvecAvx2() ? PlacesSeparateursAvx2 : PlacesSeparateursPortable}};
    for (const auto& [nom, facon] : facons) {
        std::uint32_t trouvees[MaxPlaces];
        const int n = facon(ligne, nbChamps - 1, trouvees);
        Verifie(n == static_cast<int>(places.size()) &&
                    std::equal(places.begin(), places.end(), trouvees),
                [&, nom = nom] {
                    return std::string(nom) + " : " + std::to_string(n) + " au lieu de " +
                           std::to_string(places.size()) + " séparateurs, ou à d'autres places";
                });
    }
}

// The search, the header and export tests and the act type of field 6.
void VerifieRecherches(std::string_view ligne, std::string_view cherche) {
    for (const std::string_view c : {cherche, std::string_view(";"), std::string_view("Source"),
                                     std::string_view("VELORANV3")}) {
        const std::size_t obtenu = Position(c, ligne);
        const std::size_t voulu = PositionSimple(c, ligne);
        Verifie(obtenu == voulu, [&] {
            return "position de " + Montre(c) + " : " + std::to_string(obtenu) + " au lieu de " +
                   std::to_string(voulu);
        });
    }
    Verifie(EstEntete(ligne) == (PositionSimple("Source", ligne) != 0), "test d'entête");
    Verifie(EstExport(ligne) == (PositionSimple("VELORANV3", ligne) != 0), "test d'export");
    const std::string_view champ6 = ChampsSimples(ligne, 7)[6];
    const std::string_view lettre = TypeActe(champ6).Lettre;
    const bool connu = champ6 == "N" || champ6 == "M" || champ6 == "D";
    Verifie(connu ? lettre == champ6 : TypeActe(champ6).NbChamps == 64, [&] {
        return "type de " + Montre(champ6) + " : " + std::string(TypeActe(champ6).Nom);
    });
}

// Each character to correct found in turn from every place, and marked, both ways.
void VerifieACorriger(std::string_view ligne) {
    using Cherche = std::size_t (*)(std::string_view, std::size_t);
    using Marque = void (*)(const char*, std::size_t, std::uint64_t*);
    const bool avx2 = ProcesseurAvecAvx2();
    const std::pair<Cherche, Marque> facons[] = {
        {ProchainACorrigerPortable, MarqueACorrigerPortable},
        {avx2 ? ProchainACorrigerAvx2 : ProchainACorrigerPortable,
         avx2 ? MarqueACorrigerAvx2 : MarqueACorrigerPortable},
        {ProchainACorriger, MarqueACorriger}};
    for (const auto& [cherche, marque] : facons) {
        // From every place, the next character to correct.
        std::size_t suivant = std::string_view::npos;
        for (std::size_t i = ligne.size() + 1; i-- > 0;) {
            if (i < ligne.size() && ACorrigerSimple(static_cast<unsigned char>(ligne[i])))
                suivant = i;
            const std::size_t trouve = cherche(ligne, i);
            Verifie(trouve == suivant, [&, i = i] {
                return "prochain à corriger depuis " + std::to_string(i) + " : " +
                       std::to_string(trouve) + " au lieu de " + std::to_string(suivant) +
                       " dans " + Montre(ligne);
            });
        }
        // The marks: every word written whole, its bits past the bytes cleared.
        std::vector<std::uint64_t> bits((ligne.size() + 63) / 64, ~std::uint64_t{0});
        marque(ligne.data(), ligne.size(), bits.data());
        for (std::size_t i = 0; i < 64 * bits.size(); ++i) {
            const bool voulu =
                i < ligne.size() && ACorrigerSimple(static_cast<unsigned char>(ligne[i]));
            Verifie(((bits[i / 64] >> (i % 64)) & 1) == voulu, [&] {
                return "marque de l'octet " + std::to_string(i) + " de " + Montre(ligne);
            });
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9)
        return 0;
    const int nbChamps = 1 + data[0] % MaxChamps;
    std::vector<int> voulus;
    for (int k = 1; k <= nbChamps; ++k)
        if ((data[1 + (k - 1) / 8] >> ((k - 1) % 8)) & 1)
            voulus.push_back(k);
    const std::string_view ligne(reinterpret_cast<const char*>(data) + 9, size - 9);
    // Copied into a buffer of its own size, so that a read past its end is seen.
    const std::vector<char> copie(ligne.begin(), ligne.end());
    const std::string_view texte(copie.data(), copie.size());

    VerifieDecoupes(texte, nbChamps, voulus);
    VerifieRecherches(texte, texte.substr(0, data[1] % 5));
    VerifieACorriger(texte);
    return 0;
}
