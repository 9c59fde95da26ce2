#pragma once
// Counting the LFs of a stretch of bytes.
#include <cstdint>

namespace controle {

// Number of LFs in [debut, fin); `ctrlZ` is set when a Ctrl-Z is among the bytes.
std::int64_t CompteLF(const char* debut, const char* fin, bool& ctrlZ);

} // namespace controle
