#pragma once
// A fuzz target's verdict: a difference from the plain rule is reported and ends the run,
// which libFuzzer records as a finding with the input that caused it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace controle::fuzz {

[[noreturn]] inline void Ecart(const std::string& quoi) {
    std::fprintf(stderr, "\nÉCART : %s\n", quoi.c_str());
    std::abort();
}

// The report is built only when the check fails: most checks run once per line.
template <class Rapport> void Verifie(bool vrai, Rapport rapport) {
    if (!vrai)
        Ecart(rapport());
}

inline void Verifie(bool vrai, const char* quoi) {
    if (!vrai)
        Ecart(quoi);
}

// A text shown in a report: its size, and its first bytes with the special ones escaped.
inline std::string Montre(std::string_view texte) {
    std::string vu = std::to_string(texte.size()) + " octets \"";
    for (std::size_t i = 0; i < texte.size() && i < 60; ++i) {
        const auto c = static_cast<unsigned char>(texte[i]);
        if (c >= 32 && c < 127 && c != '\\') {
            vu += static_cast<char>(c);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            vu += code;
        }
    }
    return vu + (texte.size() > 60 ? "\"..." : "\"");
}

} // namespace controle::fuzz
