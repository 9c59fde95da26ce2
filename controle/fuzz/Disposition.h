#pragma once
// How a fuzz input becomes the bytes of a file. Many inputs are the file as they are; the
// others set their bytes where the reading changes its ways: across a read buffer's
// boundary, at the split of the two-thread count of a large file, one or two buffers before
// the end of a file of 4.5 MiB or more, with lines around them to reach those sizes.
//
// The input: a class byte, an offset byte, a size byte and a form byte, then the motif. Most
// classes keep the input small, as the large files cost a few hundred milliseconds a run.
// Inputs shorter than the four bytes are the file as they are.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace controle::fuzz {

// The library's read buffer, and the smallest file whose middle a count reads by two
// threads: 4 MiB besides its first and last buffers.
inline constexpr std::size_t TailleTamponLecture = 256 * 1024;
inline constexpr std::size_t TailleGrandFichier = (4 << 20) + 2 * TailleTamponLecture;

// Exactly `taille` bytes of whole lines: `premiere` (ended by its line break), then copies
// of `ligne` (ended by CR LF), the first copy lengthened at its start so that the last ends
// at `taille`. Without room for those, a line of "x" does, or a lone LF.
inline std::string Remplissage(std::size_t taille, std::string_view premiere,
                               std::string_view ligne) {
    std::string octets;
    octets.reserve(taille);
    if (premiere.size() + ligne.size() <= taille) {
        octets = premiere;
        const std::size_t copies = (taille - premiere.size()) / ligne.size();
        octets.append((taille - premiere.size()) % ligne.size(), 'x');
        for (std::size_t i = 0; i < copies; ++i)
            octets += ligne;
    } else if (taille >= 2) {
        octets.assign(taille - 2, 'x');
        octets += "\r\n";
    } else {
        octets.assign(taille, '\n');
    }
    return octets;
}

// `taille` bytes of the motif repeated, its Ctrl-Z left out so that the file goes on.
inline std::string Repetition(std::size_t taille, std::string_view motif) {
    std::string sansZ;
    for (const char c : motif)
        if (c != 26)
            sansZ += c;
    if (sansZ.empty())
        sansZ = "\n";
    std::string octets;
    octets.reserve(taille + sansZ.size());
    while (octets.size() < taille)
        octets += sansZ;
    octets.resize(taille);
    return octets;
}

enum class Ancre { TelQuel, Tampon1, Tampon2, MilieuDuCompte, FinMoins1, FinMoins2 };

struct Disposition {
    std::string Octets;
    Ancre Ou = Ancre::TelQuel;
    std::size_t Place = 0; // where the motif starts in the file
};

// What the input asks for.
struct Plan {
    Ancre Ou = Ancre::TelQuel;
    int Decalage = 0;           // from the boundary
    std::size_t Supplement = 0; // added to the file's size
    bool Repete = false;        // the motif repeated around it, rather than lines
    bool MotifALaFin = false;   // no lines after the motif
    std::string_view Motif;
};

inline Plan LitPlan(const std::uint8_t* data, std::size_t size) {
    Plan p;
    if (size < 4) {
        p.Motif = std::string_view(reinterpret_cast<const char*>(data), size);
        return p;
    }
    constexpr Ancre ancres[] = {Ancre::Tampon1, Ancre::Tampon2, Ancre::MilieuDuCompte,
                                Ancre::FinMoins1, Ancre::FinMoins2};
    const int classe = data[0] % 16 - 11;
    p.Ou = classe < 0 ? Ancre::TelQuel : ancres[classe];
    // Half the inputs stand right at the boundary; the others a few bytes from it.
    p.Decalage = data[1] < 128 ? 0 : data[1] % 9 - 4;
    p.Supplement = data[2] * std::size_t{2053};
    p.Repete = (data[3] & 1) != 0;
    p.MotifALaFin = (data[3] & 2) != 0;
    p.Motif = std::string_view(reinterpret_cast<const char*>(data) + 4, size - 4);
    return p;
}

// The file of a plan, with `premiere` and copies of `ligne` as the lines around the motif
// (or the motif repeated, as the plan says).
inline Disposition Dispose(const Plan& p, std::string_view premiere, std::string_view ligne) {
    Disposition d;
    d.Ou = p.Ou;
    if (p.Ou == Ancre::TelQuel) {
        d.Octets = p.Motif;
        return d;
    }
    const bool grand = p.Ou != Ancre::Tampon1 && p.Ou != Ancre::Tampon2;
    const std::size_t total = (grand ? TailleGrandFichier : 3 * TailleTamponLecture) + p.Supplement;
    std::size_t ancre = 0;
    switch (p.Ou) {
    case Ancre::Tampon1:
        ancre = TailleTamponLecture;
        break;
    case Ancre::Tampon2:
        ancre = 2 * TailleTamponLecture;
        break;
    case Ancre::MilieuDuCompte: // the count's threads split what lies between the first and
                                // the last buffers in two
        ancre = TailleTamponLecture + (total - 2 * TailleTamponLecture) / 2;
        break;
    case Ancre::FinMoins1:
        ancre = total - TailleTamponLecture;
        break;
    case Ancre::FinMoins2:
        ancre = total - 2 * TailleTamponLecture;
        break;
    case Ancre::TelQuel:
        break;
    }
    d.Place = ancre + p.Decalage;
    d.Octets = p.Repete ? Repetition(d.Place, p.Motif) : Remplissage(d.Place, premiere, ligne);
    d.Octets += p.Motif;
    if (!p.MotifALaFin || p.Ou == Ancre::MilieuDuCompte) {
        const std::size_t reste = total > d.Octets.size() ? total - d.Octets.size() : 0;
        d.Octets += p.Repete ? Repetition(reste, p.Motif) : Remplissage(reste, "", ligne);
    }
    return d;
}

} // namespace controle::fuzz
