#include "EcritureAtomique.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

#include "AppelsSysteme.h"
#include "CodesES.h"
#include "EcritureDifferee.h"
#include "Erreurs.h"
#include "OuvertureFichier.h"

namespace controle {
namespace {

constexpr std::size_t TailleTampon = 256 * 1024;

std::string CheminTemporaire(const std::string& chemin) {
    static std::atomic<unsigned> compteur{0};
    return chemin + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(compteur++);
}

} // namespace

EcritureAtomique::EcritureAtomique(std::string chemin) : chemin_(std::move(chemin)) {
    // The file in place is locked, not emptied: it is replaced only by a complete copy.
    const int cible = OuvreSansInterruption(chemin_.c_str(), O_WRONLY | O_CLOEXEC, 0);
    if (cible < 0 && errno != ENOENT)
        LeveErreurSysteme(errno, OperationES::Ouverture, chemin_);
    fdCible_ = cible;
    try {
        mode_t mode = 0666;
        if (fdCible_ >= 0) {
            struct stat etat;
            if (Systeme().EtatDescripteur(fdCible_, &etat) != 0)
                LeveErreurSysteme(errno, OperationES::Ouverture, chemin_);
            if (!S_ISREG(etat.st_mode))
                throw EInOutError(ES_ACCES_REFUSE);
            mode = etat.st_mode & 07777;
            PoseVerrou(fdCible_, F_WRLCK, chemin_);
        }
        const std::string temporaire = CheminTemporaire(chemin_);
        const int fd = OuvreSansInterruption(temporaire.c_str(),
                                             O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            LeveErreurSysteme(errno, OperationES::Ouverture, chemin_);
        fd_ = fd;
        cheminTemporaire_ = temporaire;
        PoseVerrou(fd_, F_WRLCK, chemin_);
        if (fdCible_ >= 0)
            Systeme().ChangeMode(fd_, mode); // keep the rights the user gave the old copy
    } catch (...) {
        Abandonne();
        throw;
    }
    tampon_.resize(TailleTampon);
}

EcritureAtomique::~EcritureAtomique() {
    Abandonne();
}

void EcritureAtomique::PrevoitTaille(std::int64_t octets) {
    if (octets > 0)
        reserve_ = Systeme().Reserve(fd_, static_cast<off_t>(octets)) == 0;
}

// Through the buffer, a buffer at a time for bytes longer than it: its size never changes.
void EcritureAtomique::EcritOctets(const char* octets, std::size_t taille) {
    while (taille > 0) {
        if (fin_ == tampon_.size())
            VideTampon();
        const std::size_t morceau = std::min(taille, tampon_.size() - fin_);
        std::memcpy(tampon_.data() + fin_, octets, morceau);
        fin_ += morceau;
        octets += morceau;
        taille -= morceau;
    }
}

// The first buffer is written at once, so a small file never starts a thread; the next ones
// are handed to the thread that writes them.
void EcritureAtomique::VideTampon() {
    if (fin_ == 0)
        return;
    if (differee_ == nullptr && std::exchange(dejaVide_, true)) {
        auto differee = std::make_unique<EcritureDifferee>(fd_, TailleTampon);
        if (differee->Demarre())
            differee_ = std::move(differee);
    }
    ecrits_ += static_cast<std::int64_t>(fin_);
    if (differee_ != nullptr)
        LeveEchecEcriture(differee_->Confie(tampon_, fin_, Systeme().Ecrit));
    else
        LeveEchecEcriture(EcritSansInterruption(Systeme().Ecrit, fd_, tampon_.data(), fin_));
    fin_ = 0;
}

void EcritureAtomique::LeveEchecEcriture(const EchecEcriture& echec) {
    if (!echec.Echec)
        return;
    if (echec.DisquePlein)
        throw EInOutError(ES_DISQUE_PLEIN);
    LeveErreurSysteme(echec.Erreur, OperationES::Ecriture, chemin_);
}

void EcritureAtomique::Termine() {
    try {
        VideTampon();
        if (differee_ != nullptr) {
            LeveEchecEcriture(differee_->Termine());
            differee_.reset();
        }
        // Room set aside and not used would stay taken past the end; the content is
        // whole either way, so a failure here costs only that room.
        if (reserve_)
            Systeme().Tronque(fd_, ecrits_);
        const int fd = fd_;
        fd_ = -1;
        if (Systeme().Ferme(fd) != 0)
            LeveErreurSysteme(errno, OperationES::Ecriture, chemin_);
        if (Systeme().Renomme(cheminTemporaire_.c_str(), chemin_.c_str()) != 0)
            LeveErreurSysteme(errno, OperationES::Fermeture, chemin_);
        cheminTemporaire_.clear();
    } catch (...) {
        Abandonne();
        throw;
    }
    LibereDescripteurs();
}

void EcritureAtomique::Abandonne() noexcept {
    if (!cheminTemporaire_.empty()) {
        Systeme().Supprime(cheminTemporaire_.c_str());
        cheminTemporaire_.clear();
    }
    LibereDescripteurs();
}

void EcritureAtomique::LibereDescripteurs() noexcept {
    differee_.reset(); // no write in flight on a descriptor about to be closed
    if (fd_ >= 0)
        Systeme().Ferme(fd_);
    if (fdCible_ >= 0)
        Systeme().Ferme(fdCible_);
    fd_ = fdCible_ = -1;
    std::vector<char>().swap(tampon_);
}

} // namespace controle
