// Chooses the bridge back-end from a selection such as TESSARA_BRIDGE holds.
#pragma once

#include "doc/reason.h"
#include "download/eeprombridge.h"

#include <memory>
#include <string>
#include <string_view>

inline constexpr const char* kBridgeVariable = "TESSARA_BRIDGE";

// auto (also the empty selection) | sim[:FILE][,OPTION...] | i2c:/dev/i2c-N (Linux) |
// dll:PATH (Windows: the vendor's library at PATH) | none.
// auto takes the platform's real bridge and never the simulator; without one, and for none,
// the bridge has no device. False with a reason for a selection it does not know.
bool CreateBridge(std::string_view selection, std::unique_ptr<IEepromBridge>& bridge,
                  CReason& reason);
// The same for the value of TESSARA_BRIDGE (unset: auto).
bool CreateBridgeFromEnvironment(std::unique_ptr<IEepromBridge>& bridge, CReason& reason);
// TESSARA_BRIDGE's value as the download log records it: "auto" when unset or empty.
std::string BridgeSelectionText();
