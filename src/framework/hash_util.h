// Digests of files and texts, as lower-case hexadecimal text.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace HashUtil {

enum class HashType { MD5, SHA1 };

/// Empty for a file that does not exist. One that cannot be read throws.
std::string ComputeMD5(const std::filesystem::path& fileName);
std::string ComputeSHA1(const std::filesystem::path& fileName);
/// Empty for an empty text.
std::string ComputeMD5WithString(std::string_view input);

/// Writes the version index of a folder into it, and gives its text: the time, then "path|digest|size" for each file.
std::string ComputeVersionAndHash(const std::filesystem::path& sourceFolder, std::string_view outputFileName,
                                  HashType hashType = HashType::MD5);

}  // namespace HashUtil
