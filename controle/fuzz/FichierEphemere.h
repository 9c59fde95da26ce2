#pragma once
// The files of one fuzz run, in a folder of its own under the temporary folder (TMPDIR, or
// /dev/shm where there is one: the large inputs are written at every run), removed at exit.
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "Ecart.h"

namespace controle::fuzz {

class DossierEphemere {
public:
    DossierEphemere() {
        std::string base = "/tmp";
        if (const char* tmpdir = std::getenv("TMPDIR"); tmpdir != nullptr && *tmpdir != '\0')
            base = tmpdir;
        else if (std::filesystem::is_directory("/dev/shm"))
            base = "/dev/shm";
        std::string modele = base + "/controle-fuzz-XXXXXX";
        Verifie(::mkdtemp(modele.data()) != nullptr,
                [&] { return "pas de dossier temporaire sous " + base; });
        chemin_ = modele;
    }
    ~DossierEphemere() {
        std::error_code ignore;
        std::filesystem::remove_all(chemin_, ignore);
    }
    DossierEphemere(const DossierEphemere&) = delete;
    DossierEphemere& operator=(const DossierEphemere&) = delete;

    std::string Chemin(std::string_view nom) const { return chemin_ + "/" + std::string(nom); }

    // Writes the file `nom` anew with `octets`; returns its path.
    std::string Ecrit(std::string_view nom, std::string_view octets) const {
        const std::string chemin = Chemin(nom);
        std::ofstream flux(chemin, std::ios::binary | std::ios::trunc);
        flux.write(octets.data(), static_cast<std::streamsize>(octets.size()));
        flux.close();
        Verifie(flux.good(), [&] { return "écriture de " + chemin; });
        return chemin;
    }

    static std::string Lit(const std::string& chemin) {
        std::ifstream flux(chemin, std::ios::binary | std::ios::ate);
        std::string octets(static_cast<std::size_t>(flux.tellg()), '\0');
        flux.seekg(0);
        flux.read(octets.data(), static_cast<std::streamsize>(octets.size()));
        return octets;
    }

private:
    std::string chemin_;
};

// The run's one folder, made on first use.
inline DossierEphemere& Dossier() {
    static DossierEphemere dossier;
    return dossier;
}

} // namespace controle::fuzz
