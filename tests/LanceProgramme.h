#pragma once
// Runs a program as a user would, with a fixed environment, and gathers what it writes.
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

struct Execution {
    int Statut = -1; // exit status; -1 when killed by a signal
    std::string Sortie, Erreurs;
};

// Where the program's standard output and error go, and its whole environment.
struct Branchements {
    // Standard error on a pseudo-terminal that passes bytes as they are (no CR added).
    bool ErreursSurTerminal = false;
    // Standard output on that same terminal: all of it is then read into Erreurs.
    bool SortieSurTerminal = false;
    // Standard output written to this file (/dev/full...) instead of a pipe.
    std::string FichierSortie;
    std::vector<std::string> Environnement{"LC_ALL=C", "TZ=UTC"};
};

// Runs `programme` with `arguments`, standard input empty, standard output and error on
// pipes unless `branchements` says otherwise. By default the locale is C and the time zone
// UTC whatever the test's own environment.
inline Execution Lance(const std::string& programme, const std::vector<std::string>& arguments,
                       const Branchements& branchements = {}) {
    int sortie[2] = {-1, -1}, erreurs[2];
    if (branchements.ErreursSurTerminal) {
        erreurs[0] = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (erreurs[0] < 0 || ::grantpt(erreurs[0]) != 0 || ::unlockpt(erreurs[0]) != 0)
            throw std::runtime_error("posix_openpt");
        erreurs[1] = ::open(::ptsname(erreurs[0]), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios modes;
        if (erreurs[1] < 0 || ::tcgetattr(erreurs[1], &modes) != 0)
            throw std::runtime_error("terminal");
        ::cfmakeraw(&modes);
        ::tcsetattr(erreurs[1], TCSANOW, &modes);
    } else if (::pipe2(erreurs, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    const bool sortieSurTube =
        !branchements.SortieSurTerminal && branchements.FichierSortie.empty();
    if (sortieSurTube && ::pipe2(sortie, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (sortieSurTube)
        posix_spawn_file_actions_adddup2(&actions, sortie[1], 1);
    else if (branchements.SortieSurTerminal)
        posix_spawn_file_actions_adddup2(&actions, erreurs[1], 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, branchements.FichierSortie.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, erreurs[1], 2);
    std::vector<char*> argv{const_cast<char*>(programme.c_str())};
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& variable : branchements.Environnement)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    pid_t pid;
    const int echec =
        ::posix_spawn(&pid, programme.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (sortieSurTube)
        ::close(sortie[1]);
    ::close(erreurs[1]);
    if (echec != 0)
        throw std::runtime_error("posix_spawn " + programme);

    // Both read together, so that neither pipe can fill up and block the program.
    Execution execution;
    pollfd attentes[2] = {{sortie[0], POLLIN, 0}, {erreurs[0], POLLIN, 0}};
    std::string* cibles[2] = {&execution.Sortie, &execution.Erreurs};
    int ouverts = sortieSurTube ? 2 : 1;
    while (ouverts > 0) {
        if (::poll(attentes, 2, -1) < 0 && errno != EINTR)
            throw std::runtime_error("poll");
        for (int k = 0; k < 2; ++k) {
            if (attentes[k].fd < 0 || attentes[k].revents == 0)
                continue;
            char tampon[65536];
            const ssize_t lu = ::read(attentes[k].fd, tampon, sizeof tampon);
            if (lu > 0) {
                cibles[k]->append(tampon, static_cast<std::size_t>(lu));
                continue;
            }
            ::close(attentes[k].fd); // end of a pipe, or EIO once the terminal's side is shut
            attentes[k].fd = -1;
            --ouverts;
        }
    }
    int etat = 0;
    ::waitpid(pid, &etat, 0);
    execution.Statut = WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
    return execution;
}
