/*
 * Digests whole files or texts and builds a folder's version index from the results.
 * ComputeVersionAndHash walks the tree, sends each listed file through ComputeMD5 or ComputeSHA1,
 * and both stores and returns the text.
 */
#include "framework/hash_util.h"

#include "base/clock.h"
#include "base/format.h"
#include "platform/crypto.h"
#include "platform/files.h"

namespace HashUtil {

std::string ComputeMD5(const Files::Path& fileName) {
  return Files::Exists(fileName) ? Crypto::Md5Hex(Files::Read(fileName)) : "";
}

std::string ComputeSHA1(const Files::Path& fileName) {
  return Files::Exists(fileName) ? Crypto::Sha1Hex(Files::Read(fileName)) : "";
}

std::string ComputeMD5WithString(std::string_view input) { return input.empty() ? "" : Crypto::Md5Hex(input); }

std::string ComputeVersionAndHash(const Files::Path& sourceFolder, std::string_view outputFileName, HashType hashType) {
  std::string index = Clock::LocalNow().ToString("yyyyMMddHHmmss");
  for (const Files::Path& file : Files::ListTree(sourceFolder)) {
    const std::string name = file.lexically_relative(sourceFolder).generic_string();
    // An index from an earlier run lies in this same folder and must not list itself. The
    // comparison uses the relative path, so a file of the same name in a subfolder is still
    // listed.
    if (name == outputFileName || name.ends_with(".manifest") || name.ends_with(".meta")) continue;
    const std::string digest = hashType == HashType::MD5 ? ComputeMD5(file) : ComputeSHA1(file);
    index += Format("\n{0}|{1}|{2}", name, digest, std::filesystem::file_size(file));
  }
  Files::Write(sourceFolder / outputFileName, index);
  return index;
}

}  // namespace HashUtil
