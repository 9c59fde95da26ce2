#pragma once
// A file written whole or not at all: its bytes go to a replacement in the same folder,
// which takes the file's place at its path only once complete. From its second buffer on,
// the replacement is written by a second thread while the next buffer fills; a failure
// there is raised by the next write of a buffer, or by Termine.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace controle {

class EcritureDifferee;
struct EchecEcriture;

class EcritureAtomique {
public:
    // Locks the file in place, if any, and makes its replacement; throws EInOutError.
    explicit EcritureAtomique(std::string chemin);
    // Drops an unfinished replacement.
    ~EcritureAtomique();
    EcritureAtomique(const EcritureAtomique&) = delete;
    EcritureAtomique& operator=(const EcritureAtomique&) = delete;

    // Sets aside room for about `octets` bytes at once, which makes the writes cheaper;
    // what is not used is given back by Termine.
    void PrevoitTaille(std::int64_t octets);
    void EcritOctets(const char* octets, std::size_t taille);
    // Writes out what is buffered and puts the replacement in the file's place.
    void Termine();
    // Drops the replacement: the file at the path stays as it was.
    void Abandonne() noexcept;

private:
    void VideTampon();
    void LeveEchecEcriture(const EchecEcriture& echec);
    void LibereDescripteurs() noexcept;

    const std::string chemin_;
    int fd_ = -1;
    int fdCible_ = -1; // the existing file, locked
    std::string cheminTemporaire_;
    std::vector<char> tampon_;
    std::size_t fin_ = 0; // end of the bytes in tampon_
    // From the second buffer written on: their writes, made meanwhile.
    std::unique_ptr<EcritureDifferee> differee_;
    bool dejaVide_ = false; // a buffer has been written
    bool reserve_ = false;  // room was set aside beyond what is written
    std::int64_t ecrits_ = 0;
};

} // namespace controle
