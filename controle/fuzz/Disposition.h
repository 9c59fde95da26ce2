#pragma once
// How a fuzz input becomes the bytes of a file. Many inputs are the file as they are; the
// others set their bytes where the reading changes its ways: across a read buffer's
// boundary, at the split of the two-thread count of a large file, one or two buffers before
// the end of a file of 4.5 MiB or more, with lines around them to reach those sizes.
//
// The input: a class byte, an offset byte, a size byte and a form byte, then the motif. Most
// classes keep the input small, as the large files cost a few hundred milliseconds a run.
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

// The file for an input, with `premiere` and copies of `ligne` as the lines around the motif
// (or the motif repeated, as the form byte says).
inline Disposition Dispose(const std::uint8_t* data, std::size_t size, std::string_view premiere,
                           std::string_view ligne) {
    Disposition d;
    if (size < 4) {
        d.Octets.assign(reinterpret_cast<const char*>(data), size);
        return d;
    }
    const int classe = data[0] % 16 - 10;
    const int decalage = data[1] % 9 - 4; // faults at a boundary lie within a few bytes of it
    const std::size_t taille = data[2] * std::size_t{2053};
    const bool repete = (data[3] & 1) != 0;
    const bool motifALaFin = (data[3] & 2) != 0; // no lines after the motif
    const std::string_view motif(reinterpret_cast<const char*>(data) + 4, size - 4);
    if (classe < 1) {
        d.Octets = motif;
        return d;
    }
    constexpr Ancre ancres[] = {Ancre::Tampon1, Ancre::Tampon2, Ancre::MilieuDuCompte,
                                Ancre::FinMoins1, Ancre::FinMoins2};
    d.Ou = ancres[classe - 1];
    const bool grand = classe >= 3;
    const std::size_t total = (grand ? TailleGrandFichier : 3 * TailleTamponLecture) + taille;
    std::size_t ancre = 0;
    switch (d.Ou) {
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
    d.Place = ancre + decalage;
    d.Octets = repete ? Repetition(d.Place, motif) : Remplissage(d.Place, premiere, ligne);
    d.Octets += motif;
    if (!motifALaFin || d.Ou == Ancre::MilieuDuCompte) {
        const std::size_t reste = total > d.Octets.size() ? total - d.Octets.size() : 0;
        d.Octets += repete ? Repetition(reste, motif) : Remplissage(reste, "", ligne);
    }
    return d;
}

} // namespace controle::fuzz
