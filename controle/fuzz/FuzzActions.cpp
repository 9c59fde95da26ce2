// The Open and Process actions, with a substitute window, on an export written to a file:
// the number of lines, the refusal, the act type, every message of the check, the summary
// line, the closing box and the header-free copy, held against the plain rules.
//
// The input: the act type of the lines around the motif, the options (header line, copy or
// not), then an input of the line-reading target (Disposition.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ActionOuvre.h"
#include "ActionTraite.h"
#include "Champs.h"
#include "Disposition.h"
#include "Ecart.h"
#include "EtatControle.h"
#include "Exports.h"
#include "FenetreSubstitut.h"
#include "FichierEphemere.h"
#include "HorlogeDates.h"
#include "Messages.h"
#include "ReglagesDates.h"
#include "ReglesSimples.h"

using namespace controle;
using namespace controle::fuzz;

namespace {

int AnneeEpinglee() {
    return 2024;
}

ReglagesDates Francais() {
    ReglagesDates r;
    r.FormatDateCourt = "dd/MM/yyyy";
    return r;
}

// The messages of one record, in their order: date, characters by position, name, spouse.
void MessagesAttendus(std::vector<std::string>& messages, std::int64_t numero,
                      std::string_view ligne, const LigneTypeActe& type,
                      const ReglagesDates& reglages) {
    const std::vector<std::string_view> c = ChampsSimples(ligne, type.NbChamps);
    const ChampsMessage nom{c[3], c[7], c[type.IndexNom], c[type.IndexNom + 1]};
    Texte message;
    if (!DateValide(c[7], reglages)) {
        MessageDate(message, numero, nom);
        messages.push_back(message);
    }
    for (std::size_t i = 0; i < ligne.size(); ++i) {
        const auto code = static_cast<unsigned char>(ligne[i]);
        if (!ACorrigerSimple(code))
            continue;
        const auto position = static_cast<std::int64_t>(i) + 1;
        const std::size_t debut = i < 4 ? 0 : i - 4;
        MessageCaractere(message, numero, nom, position, code, ligne.substr(debut, 8));
        messages.push_back(message);
    }
    if (c[type.IndexNom].size() < 2) {
        MessageNom(message, numero, nom);
        messages.push_back(message);
    }
    if (type.AvecEpouse && c[type.IndexEpouse].size() == 1) {
        MessageEpouse(message, numero, {c[3], c[7], c[type.IndexEpouse], c[type.IndexEpouse + 1]});
        messages.push_back(message);
    }
}

std::string Nombre(std::int64_t n) {
    return std::to_string(n);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    static const char* const types[] = {"N", "M", "D", "X"};
    const std::string ligneRemplissage = Enregistrement(types[data[0] % 4]) + "\r\n";
    const bool avecEntete = (data[1] & 1) != 0;
    const bool sansCopie = (data[1] & 2) != 0;
    // The lines around the motif are records, not the motif repeated: a file of several MiB
    // of bad lines would only make messages by the million.
    std::vector<std::uint8_t> entree(data + 2, data + size);
    if (entree.size() > 3)
        entree[3] &= ~1u;
    const Disposition d = Dispose(LitPlan(entree.data(), entree.size()),
                                  avecEntete ? Entete + "\r\n" : "", ligneRemplissage);
    const std::string chemin = Dossier().Ecrit("export.txt", d.Octets);
    const std::string cheminCopie = Dossier().Chemin("export_chk.TXT");
    std::remove(cheminCopie.c_str());

    const Lignes lignes = LignesSimples(d.Octets);
    const auto n = static_cast<std::int64_t>(lignes.size());
    const std::string_view derniere = lignes.empty() ? "" : lignes.back();
    const bool refuse = PositionSimple("VELORANV3", derniere) == 0;
    const bool entete = !lignes.empty() && PositionSimple("Source", lignes[0]) != 0;
    const LigneTypeActe& type = TypeActe(ChampsSimples(derniere, 7)[6]);

    RemplaceLectureAnnee(AnneeEpinglee);
    EtatControle etat;
    etat.SansCopie = sansCopie;
    FenetreSubstitut fenetre;
    fenetre.FichierChoisi = chemin;
    ActionOuvre(etat, fenetre);
    Verifie(etat.NbLignes == n,
            [&] { return "Ouvre : " + Nombre(etat.NbLignes) + " lignes au lieu de " + Nombre(n); });
    Verifie(fenetre.ChampNombre == Nombre(n - 1), "Ouvre : nombre d'actes affiché");
    Verifie(fenetre.ChampType == type.Nom, [&] { return "Ouvre : type " + fenetre.ChampType; });
    Verifie(fenetre.FinDemandee == refuse && fenetre.Boites.size() == (refuse ? 1u : 0u),
            [&] { return std::string("Ouvre : ") + (refuse ? "export non refusé" : "refusé"); });
    Verifie(etat.AvecEntete == entete, "Ouvre : ligne d'entête");

    const ReglagesDates reglages = Francais();
    ActionTraite(etat, fenetre, reglages);
    if (refuse) {
        Verifie(fenetre.Boites.size() == 2 && fenetre.Entree.empty(),
                "Traite après un refus : une boîte et rien d'autre");
        return 0;
    }

    std::vector<std::string> attendus;
    const std::size_t premier = entete ? 1 : 0;
    for (std::size_t i = premier; i < lignes.size(); ++i)
        MessagesAttendus(attendus, static_cast<std::int64_t>(i - premier), lignes[i], type,
                         reglages);
    Texte total;
    LigneTotal(total, static_cast<std::int64_t>(attendus.size()));
    attendus.push_back(total);
    for (std::size_t i = 0; i < attendus.size() || i < fenetre.Entree.size(); ++i) {
        const std::string_view obtenu =
            i < fenetre.Entree.size() ? std::string_view(fenetre.Entree[i]) : "(rien)";
        const std::string_view voulu =
            i < attendus.size() ? std::string_view(attendus[i]) : "(rien)";
        Verifie(obtenu == voulu, [&] {
            return "Traite, message " + Nombre(static_cast<std::int64_t>(i) + 1) + " : " +
                   Montre(obtenu) + " au lieu de " + Montre(voulu);
        });
    }
    const std::int64_t records = n - static_cast<std::int64_t>(premier);
    Verifie(etat.NbLignes == records, "Traite : nombre d'enregistrements");
    Verifie(fenetre.Repeints.size() == static_cast<std::size_t>((records + 9) / 10),
            "Traite : repeints de la barre");
    const std::string boite = attendus.size() > 1 ? "Copiez les résultats !" : "Contrôle terminé !";
    Verifie(fenetre.Boites.size() == 1 && fenetre.Boites[0].Texte == boite &&
                fenetre.EntreeVisible == (attendus.size() > 1) && !fenetre.ProgressionVisible,
            "Traite : boîte de fin, liste et barre");

    if (entete && !sansCopie) {
        Verifie(DossierEphemere::Lit(cheminCopie) == CopieSimple(lignes, 1), "copie sans entête");
    } else {
        Verifie(!std::filesystem::exists(cheminCopie), "copie écrite sans entête ou sans copie");
    }
    return 0;
}
