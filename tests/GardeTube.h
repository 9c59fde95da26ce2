#pragma once
// A guard for tests that give a named pipe where a file is expected: if the test still runs
// after a while, the pipe's writing end is opened and closed, which frees a reader blocked
// in opening it, so the test fails instead of hanging.
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

class GardeTube {
public:
    explicit GardeTube(std::string chemin, std::chrono::seconds delai = std::chrono::seconds(10))
        : fil_([this, chemin = std::move(chemin), delai]() mutable {
              std::unique_lock<std::mutex> garde(verrou_);
              while (!fini_ && !reveil_.wait_for(garde, delai, [this] { return fini_; })) {
                  debloque_ = true;
                  const int fd = ::open(chemin.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  if (fd >= 0)
                      ::close(fd);
                  delai = std::chrono::seconds(1); // again, until the test ends
              }
          }) {}
    ~GardeTube() {
        {
            const std::lock_guard<std::mutex> garde(verrou_);
            fini_ = true;
        }
        reveil_.notify_one();
        fil_.join();
    }
    GardeTube(const GardeTube&) = delete;
    GardeTube& operator=(const GardeTube&) = delete;

    // Whether a reader had to be freed: the code under test blocked on the pipe.
    bool ADuDebloquer() {
        const std::lock_guard<std::mutex> garde(verrou_);
        return debloque_;
    }

private:
    std::mutex verrou_;
    std::condition_variable reveil_;
    bool fini_ = false;
    bool debloque_ = false;
    std::thread fil_;
};

// What is refused where an export is expected, with the word its refusal uses: the named
// pipe `tube`, two devices and the folder `dossier`.
struct CheminSpecial {
    std::string chemin, nature;
};
inline std::vector<CheminSpecial> CheminsSpeciaux(const std::string& tube,
                                                  const std::string& dossier) {
    return {{tube, "un tube"},
            {"/dev/zero", "un périphérique"},
            {"/dev/null", "un périphérique"},
            {dossier, "un dossier"}};
}
