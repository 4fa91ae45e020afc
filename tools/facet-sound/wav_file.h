#pragma once
// Writes a mono buffer as a 16-bit PCM WAV file.

#include <filesystem>
#include <string>

#include "sample_buffer.h"

namespace facet::sound {

// False with the reason in `error` when the file cannot be written.
bool WriteWav(const SampleBuffer& buffer, const std::filesystem::path& file, std::string& error);

}  // namespace facet::sound
