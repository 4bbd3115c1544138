// The two ways the JSON format reads a program; JsonFormat().Read tries the first, then the second.
#pragma once

#include "doc/weavedoc.h"

#include <cstdint>
#include <span>
#include <string>

// The form that the JSON format writes, with any blanks and keys in any order: a scan of the known
// structure that refuses everything else, without a reason and with the document reset.
bool ReadWrittenJson(std::span<const std::uint8_t> bytes, CWeaveDoc& doc);
// Any JSON: the program from the parser's events, or the reason it is refused, as IProgramFormat::
// Read gives them.
bool ReadAnyJson(std::span<const std::uint8_t> bytes, CWeaveDoc& doc, CReason& reason);
