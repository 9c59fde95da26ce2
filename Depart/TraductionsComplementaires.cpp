#include "TraductionsComplementaires.h"

#include <cstring>

namespace {

struct Traduction {
    const char* Anglais;
    const char* Francais;
};

// The kinds that Qt's file system model names itself; every other file is named by its
// MIME type's comment, which the MIME database gives in French.
constexpr Traduction TypesDeFichier[] = {
    {"Folder", "Dossier"},     {"Drive", "Lecteur"},   {"File", "Fichier"},
    {"Shortcut", "Raccourci"}, {"Unknown", "Inconnu"},
};

} // namespace

QString TTraductionsComplementaires::translate(const char* contexte, const char* texte, const char*,
                                               int) const {
    if (std::strcmp(contexte, "QAbstractFileIconProvider") != 0)
        return {};
    for (const Traduction& traduction : TypesDeFichier)
        if (std::strcmp(texte, traduction.Anglais) == 0)
            return QString::fromUtf8(traduction.Francais);
    return {};
}
