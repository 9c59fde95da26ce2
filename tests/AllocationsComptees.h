#pragma once
// Replaces the program's operator new and delete: every allocation, on every thread, is
// counted, and once armed, those from the `EchecA`-th counted on fail. Included by one source
// file of a test program only.
#include <atomic>
#include <cstdlib>
#include <new>

struct Allocations {
    static inline std::atomic<long> Comptees{0};
    static inline std::atomic<long> EchecA{0}; // 0: none fails
    static void Arme(long echecA) {
        Comptees = 0;
        EchecA = echecA;
    }
    static void Desarme() { EchecA = 0; }
};

// Neither is inlined: the optimiser would otherwise pair free() or delete with the other's
// allocation and warn of a mismatch.
[[gnu::noinline]] void* operator new(std::size_t taille) {
    const long comptee = ++Allocations::Comptees;
    const long echecA = Allocations::EchecA.load(std::memory_order_relaxed);
    if (echecA > 0 && comptee >= echecA)
        throw std::bad_alloc();
    if (void* p = std::malloc(taille ? taille : 1))
        return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
