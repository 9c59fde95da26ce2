// The header-free copy as controle-export writes it, run as a user would: stopped by a
// signal while the copy is written, refused a copy's name that is no regular file, given the
// longest names, and naming the copy in the failures that concern it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "DossierTemporaire.h"
#include "Exports.h"
#include "LanceProgramme.h"

namespace {

const std::string Programme = CONTROLE_EXPORT;

std::set<std::string> Noms(const DossierTemporaire& dossier) {
    std::set<std::string> noms;
    for (const auto& entree : std::filesystem::directory_iterator(dossier.Racine()))
        noms.insert(entree.path().filename().string());
    return noms;
}

std::string Message(const std::string& chemin, const std::string& texte) {
    return "controle-export: " + chemin + ": " + texte + "\n";
}

// Starts controle-export on `chemin` with the four catchable signals at their default
// action, whatever the test's own environment ignores, and its output dropped.
pid_t Demarre(const std::string& chemin) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int fd : {0, 1, 2})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY,
                                         0);
    posix_spawnattr_t attributs;
    posix_spawnattr_init(&attributs);
    sigset_t parDefaut;
    sigemptyset(&parDefaut);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaddset(&parDefaut, signal);
    posix_spawnattr_setsigdefault(&attributs, &parDefaut);
    sigset_t aucun;
    sigemptyset(&aucun);
    posix_spawnattr_setsigmask(&attributs, &aucun);
    posix_spawnattr_setflags(&attributs, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    std::vector<char*> argv{const_cast<char*>(Programme.c_str()), const_cast<char*>(chemin.c_str()),
                            nullptr};
    char* envp[] = {const_cast<char*>("LC_ALL=C"), nullptr};
    pid_t pid = -1;
    if (::posix_spawn(&pid, Programme.c_str(), &actions, &attributs, argv.data(), envp) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributs);
    return pid;
}

// Whether process `pid` has open the copy being written in `dossier`: a file with no name
// (shown by the kernel as "DOSSIER/#INODE (deleted)"), or a hidden temporary one.
bool EcritLaCopie(pid_t pid, const std::string& dossier) {
    std::error_code erreur;
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    for (const auto& entree : std::filesystem::directory_iterator(fds, erreur)) {
        const auto cible = std::filesystem::read_symlink(entree.path(), erreur).string();
        if (cible.rfind(dossier + "/#", 0) == 0 || cible.rfind(dossier + "/.chk", 0) == 0)
            return true;
    }
    return false;
}

// Stopped by any signal while its copy is written, the checker leaves the export and the
// old copy as they were and no other file, whatever room the copy had set aside.
TEST(CopieControleExport, InterrompuePendantLÉcritureNeLaisseRien) {
    DossierTemporaire dossier;
    const std::string chemin = dossier.Ecrit("releve.txt", Export("M", 400000, true)); // 50 Mo
    const std::string copie = dossier.Ecrit("releve_chk.TXT", "ancienne copie\r\n");
    const std::string dossierReel = std::filesystem::canonical(dossier.Racine()).string();
    const std::set<std::string> avant = Noms(dossier);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGKILL}) {
        const pid_t pid = Demarre(chemin);
        ASSERT_GT(pid, 0);
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        bool vu = false;
        while (!(vu = EcritLaCopie(pid, dossierReel)) &&
               std::chrono::steady_clock::now() < limite && ::waitpid(pid, nullptr, WNOHANG) == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        ::kill(pid, signal);
        int etat = 0;
        ::waitpid(pid, &etat, 0);
        EXPECT_TRUE(vu) << "signal " << signal << " : la copie n'a pas été vue en cours";
        EXPECT_TRUE(WIFSIGNALED(etat) && WTERMSIG(etat) == signal) << signal;
        EXPECT_EQ(Noms(dossier), avant) << "signal " << signal;
        EXPECT_EQ(DossierTemporaire::Lit(copie), "ancienne copie\r\n") << "signal " << signal;
    }
}

// What stands at the copy's name and cannot be replaced, or is held by another program:
// the failure names the copy, at once, and the export is not checked.
TEST(CopieControleExport, EchecsDeLaCopieNommentLaCopie) {
    DossierTemporaire dossier;
    const std::string chemin = dossier.Ecrit("releve.txt", Export("M", 3, true));
    const std::string copie = dossier.Chemin("releve_chk.TXT");
    const std::string refus = "La copie sans entête ne peut pas s'écrire : " + copie + " est ";
    const std::string suite = ", pas un fichier ordinaire ; déplacez-le ou renommez-le.";

    ASSERT_EQ(::mkfifo(copie.c_str(), 0666), 0);
    Execution execution = Lance(Programme, {chemin});
    EXPECT_EQ(execution.Erreurs, Message(copie, refus + "un tube" + suite));
    EXPECT_EQ(execution.Statut, 2);
    EXPECT_EQ(execution.Sortie, "");
    std::filesystem::remove(copie);

    ASSERT_TRUE(std::filesystem::create_directory(copie));
    execution = Lance(Programme, {chemin});
    EXPECT_EQ(execution.Erreurs, Message(copie, refus + "un dossier" + suite));
    std::filesystem::remove(copie);

    dossier.Ecrit("releve_chk.TXT", "ancienne copie\r\n");
    const int fd = ::open(copie.c_str(), O_RDWR);
    struct flock verrou = {};
    verrou.l_type = F_WRLCK;
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &verrou), 0);
    execution = Lance(Programme, {chemin});
    ::close(fd);
    EXPECT_EQ(execution.Erreurs, Message(copie, "Erreur E/S 32."));
    EXPECT_EQ(DossierTemporaire::Lit(copie), "ancienne copie\r\n");
}

// An export whose name is the longest the folder allows less 4 bytes: its copy, named with
// 255 bytes, is written.
TEST(CopieControleExport, NomDeCopieDe255Octets) {
    DossierTemporaire dossier;
    for (const std::size_t longueur : {243, 247, 251}) {
        const std::string base = std::string(longueur - 4, 'r');
        const std::string chemin = dossier.Ecrit(base + ".txt", Export("M", 3, true));
        const Execution execution = Lance(Programme, {chemin});
        EXPECT_EQ(execution.Statut, 0) << longueur << " : " << execution.Erreurs;
        EXPECT_EQ(DossierTemporaire::Lit(dossier.Chemin(base + "_chk.TXT")), Export("M", 3, false))
            << longueur;
    }
}

} // namespace
