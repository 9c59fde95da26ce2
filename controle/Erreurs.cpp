#include "Erreurs.h"

#include <new>

namespace controle {

std::string MessageES(int code) {
    switch (code) {
    case 2:
        return "Fichier introuvable";
    case 3:
        return "Nom de fichier incorrect";
    case 4:
        return "Trop de fichiers ouverts";
    case 5:
        return "Accès au fichier refusé";
    case 100:
        return "Lecture au-delà de la fin de fichier";
    case 101:
        return "Disque plein";
    case 106:
        return "Saisie numérique incorrecte";
    default:
        return "Erreur E/S " + std::to_string(code);
    }
}

EInOutError::EInOutError(int code, std::string chemin)
    : std::runtime_error(MessageES(code)), FichierConcerne(std::move(chemin)), code_(code) {}

EExportChange::EExportChange()
    : std::runtime_error("L'export a changé depuis son ouverture : ouvrez-le de nouveau") {}

std::string TexteBoiteErreur(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

std::string MessageEchec(const std::exception& erreur) {
    if (dynamic_cast<const std::bad_alloc*>(&erreur) != nullptr)
        return "Mémoire insuffisante";
    return erreur.what();
}

std::string CheminEchec(const std::exception& erreur, const std::string& parDefaut) {
    const auto* concerne = dynamic_cast<const FichierConcerne*>(&erreur);
    return concerne != nullptr && !concerne->CheminConcerne().empty() ? concerne->CheminConcerne()
                                                                      : parDefaut;
}

} // namespace controle
