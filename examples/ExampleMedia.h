#pragma once

#include <string>

namespace dorvane::example {

/// A 24-bit Windows bitmap of a record: a black disc with grooves, a red label and its hole.
std::string recordBitmap();

/// A placeable Windows metafile of the shop's sign: a framed board, a disc, a note and text.
std::string shopSignMetafile();

/// A short chime: a rising arpeggio of decaying tones, 16-bit mono PCM at 22050 Hz.
std::string chimeWave();

/// A short tune as a standard MIDI file of one track, written note by note.
std::string tuneMidi();

} // namespace dorvane::example
