#pragma once

#include <string>
#include <string_view>

// The offset of the encoded system fields (application name, distributor fields).
inline constexpr int kFieldCodecOffset = 17;

// Each byte as two upper-case hex digits of (byte - 17), taken modulo 256 so
// that every byte survives the round trip.
std::string EncodeField(std::string_view text);
// Takes the digits in pairs and adds 17 back; a pair that is not hex and a
// trailing odd digit are skipped.
std::string DecodeField(std::string_view text);
