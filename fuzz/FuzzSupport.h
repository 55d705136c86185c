#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

// Silences the game's log (a fuzzer runs millions of inputs); GB_FUZZ_LOG=1 keeps it for replaying
// one input by hand.
void QuietLog();

// A folder of this process's own under the temporary directory, removed at exit. Parallel fuzzer
// jobs each get theirs.
const std::filesystem::path& ScratchDir();

// Writes `size` bytes to `file` (truncating it); aborts when it cannot, since the harness is broken.
void WriteFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);
void WriteFile(const std::filesystem::path& file, const std::string& text);

// Stops the run with one line when a property the game promises does not hold; libFuzzer keeps the
// input that broke it.
[[noreturn]] void Broken(const std::string& what);

}  // namespace fuzz
