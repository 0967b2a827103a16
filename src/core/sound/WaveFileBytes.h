#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace dorvane {

/// The bytes of a wave file holding sound in the program's format (16-bit stereo, 44.1 kHz):
/// the canonical 44-byte header, then the interleaved samples, little-endian.
std::string pcm16WaveBytes(std::span<const std::int16_t> samples);

} // namespace dorvane
