/*
 * Wraps mbedtls and the system's random source so that callers deal only in strings. The digests
 * share a path that ends in `ToHex`, and both directions of DES share `Des`. Output buffers are
 * sized for the largest result before the library writes to them, then cut to the length it
 * reports. Bad input to `FromBase64` and `DesDecrypt` gives an empty optional, while a key of the
 * wrong length throws.
 */
#include "platform/crypto.h"

#include <fmt/format.h>
#include <mbedtls/base64.h>
#include <mbedtls/cipher.h>
#include <mbedtls/md.h>
#include <sys/random.h>
#include <unistd.h>

#include <stdexcept>
#include <system_error>

namespace Crypto {
namespace {

constexpr size_t kDesBlock = 8;

const unsigned char* In(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }
// The library writes through this pointer and cannot grow the string, which must have its full
// size beforehand.
unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

std::string DigestHex(mbedtls_md_type_t type, std::string_view bytes) {
  const mbedtls_md_info_t* info = mbedtls_md_info_from_type(type);
  // The raw size, half of what is returned: MD5 has 16 bytes and gives 32 digits, SHA-1 has 20 and
  // gives 40.
  std::string digest(mbedtls_md_get_size(info), '\0');
  if (mbedtls_md(info, In(bytes), bytes.size(), Out(digest)) != 0) throw std::runtime_error("the digest failed");
  return ToHex(digest);
}

std::optional<std::string> Des(mbedtls_operation_t operation, std::string_view input, std::string_view key,
                               std::string_view vector) {
  if (key.size() != kDesBlock || vector.size() != kDesBlock) {
    throw std::invalid_argument("a DES key and its vector have 8 bytes each");
  }
  // Padding adds 1 to 8 bytes, so encryption needs up to a block more than the input: 5 bytes
  // become 8, and 8 become 16.
  std::string output(input.size() + kDesBlock, '\0');
  size_t length = 0;
  mbedtls_cipher_context_t cipher;
  mbedtls_cipher_init(&cipher);
  // The chain stops at the first step that fails, and the context is freed either way. The key's
  // length is given in bits.
  const bool done =
      mbedtls_cipher_setup(&cipher, mbedtls_cipher_info_from_type(MBEDTLS_CIPHER_DES_CBC)) == 0 &&
      mbedtls_cipher_set_padding_mode(&cipher, MBEDTLS_PADDING_PKCS7) == 0 &&
      mbedtls_cipher_setkey(&cipher, In(key), kDesBlock * 8, operation) == 0 &&
      mbedtls_cipher_crypt(&cipher, In(vector), kDesBlock, In(input), input.size(), Out(output), &length) == 0;
  mbedtls_cipher_free(&cipher);
  if (!done) return std::nullopt;
  output.resize(length);
  return output;
}

}  // namespace

std::string ToHex(std::string_view bytes) {
  return fmt::format("{:02x}", fmt::join(In(bytes), In(bytes) + bytes.size(), ""));
}

std::string ToBase64(std::string_view bytes) {
  // Four characters for each group of three bytes, begun or full, and one for the zero that the
  // library writes at the end. 4 bytes need 9 here, and `length` comes back as 8.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  size_t length = 0;
  mbedtls_base64_encode(Out(text), text.size(), &length, In(bytes), bytes.size());
  text.resize(length);
  return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
  // The library would drop an unfinished last group without a word.
  if (text.size() % 4 != 0) return std::nullopt;
  // Three bytes at most come from four characters, so the text's own size is enough.
  std::string bytes(text.size(), '\0');
  size_t length = 0;
  if (mbedtls_base64_decode(Out(bytes), bytes.size(), &length, In(text), text.size()) != 0) return std::nullopt;
  bytes.resize(length);
  return bytes;
}

std::string Md5Hex(std::string_view bytes) { return DigestHex(MBEDTLS_MD_MD5, bytes); }

std::string Sha1Hex(std::string_view bytes) { return DigestHex(MBEDTLS_MD_SHA1, bytes); }

std::string HmacSha1Hex(std::string_view key, std::string_view bytes) {
  const mbedtls_md_info_t* sha1 = mbedtls_md_info_from_type(MBEDTLS_MD_SHA1);
  std::string digest(mbedtls_md_get_size(sha1), '\0');
  mbedtls_md_hmac(sha1, In(key), key.size(), In(bytes), bytes.size(), Out(digest));
  return ToHex(digest);
}

std::string DesEncrypt(std::string_view plain, std::string_view key, std::string_view vector) {
  // Throws `std::bad_optional_access` if the library fails.
  return Des(MBEDTLS_ENCRYPT, plain, key, vector).value();
}

std::optional<std::string> DesDecrypt(std::string_view cipher, std::string_view key, std::string_view vector) {
  return Des(MBEDTLS_DECRYPT, cipher, key, vector);
}

std::string RandomBytes(size_t count) {
  std::string bytes(count, '\0');
  for (size_t filled = 0; filled < count;) {
    // One call may give fewer bytes than asked, so the loop goes on behind those it has.
    const ssize_t got = TEMP_FAILURE_RETRY(::getrandom(bytes.data() + filled, count - filled, 0));
    if (got < 0) throw std::system_error(errno, std::generic_category(), "getrandom");
    filled += got;
  }
  return bytes;
}

}  // namespace Crypto
