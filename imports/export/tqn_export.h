// The export of a card file into the input file of another estimating format.
//
// The card file is a block file whose lines are the cards of a transfer file (README.md):
// "-rxt" and "-vl2" decode it back into the transfer file, byte for byte, at the output path.
// No converter for "-bdl" and "-cst" ships with this program: they answer
// TQN_EXPORT_NOT_AVAILABLE and write nothing. The block file reader is module-wide: an export
// closes any block file its caller had open.
#pragma once

#include <string>
#include <vector>

constexpr int TQN_EXPORT_DONE = 0;
constexpr int TQN_EXPORT_NOT_AVAILABLE = -1;   // a format without a converter
constexpr int TQN_EXPORT_BAD_CARDS = -2;       // the card file is missing, no block file, or damaged
constexpr int TQN_EXPORT_WRITE_FAILED = -3;    // the output could not be written
constexpr int TQN_EXPORT_BAD_ARGUMENTS = -4;   // not called as below

// Called as tqn_export("-w", formatSwitch, "-ed", cardFile, outputFile, option); the option is
// not used by the formats it converts. On any failure the output is left as it was.
int tqn_export(const char* write, const char* format, const char* edit, const char* cardFile,
               const char* outputFile, const char* option);

// Writes the bytes of the transfer file as the card text that the export reads once it is a
// block file (blkf_encode_file). Both paths may name the same file. 0, or -1 when the transfer
// file cannot be read or is too large, or the cards cannot be written.
int tqn_write_cards(const char* transferFile, const char* cardFile);

// The six arguments of the last call of tqn_export, empty before the first.
const std::vector<std::string>& tqn_export_last_arguments();
