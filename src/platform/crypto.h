// Digests, DES, Base64 and unguessable bytes. Bytes are held in a std::string.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Crypto {

/// Two lower-case digits a byte.
std::string ToHex(std::string_view bytes);
std::string ToBase64(std::string_view bytes);
/// Nothing when the text is not padded standard Base64.
std::optional<std::string> FromBase64(std::string_view text);

std::string Md5Hex(std::string_view bytes);
std::string Sha1Hex(std::string_view bytes);
std::string HmacSha1Hex(std::string_view key, std::string_view bytes);

/// CBC mode with PKCS#7 padding. Key and vector have 8 bytes each; another length throws.
std::string DesEncrypt(std::string_view plain, std::string_view key, std::string_view vector);
/// Nothing when the length or the padding is wrong.
std::optional<std::string> DesDecrypt(std::string_view cipher, std::string_view key, std::string_view vector);

/// From the operating system, whatever seed the game's own random source has.
std::string RandomBytes(size_t count);

}  // namespace Crypto
