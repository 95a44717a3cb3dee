/*
 * Checks digests, Base64 and DES against known values, and that malformed input is refused.
 */
#include "platform/crypto.h"

#include <gtest/gtest.h>

TEST(Crypto, DigestsMatchThePublishedValues) {
  EXPECT_EQ(Crypto::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Crypto::Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(Crypto, Base64GoesBothWaysAndRefusesOtherText) {
  // One, two and three bytes cover both lengths of padding and none; the last row yields + and /.
  for (const auto& [bytes, text] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"\xfb\xff\xfe", "+//+"}}) {
    EXPECT_EQ(Crypto::ToBase64(bytes), text);
    EXPECT_EQ(Crypto::FromBase64(text), bytes);
  }
  // In turn: padding missing, too much padding, data after the padding, and characters outside the
  // alphabet.
  for (const char* text : {"Zg", "Z===", "Zg==Zg==", "!!!!"}) EXPECT_EQ(Crypto::FromBase64(text), std::nullopt) << text;
}

TEST(Crypto, DesIsCbcWithPadding) {
  // The text is exactly 8 bytes, one full block, so padding adds another and the cipher has 16.
  const std::string cipher = Crypto::DesEncrypt("Vuzi@岛", "12345678", "abcdefgh");
  EXPECT_EQ(Crypto::ToBase64(cipher), "A8k7MYxLFH83WBwi0CMLqA==");  // As OpenSSL gives it.
  EXPECT_EQ(Crypto::DesDecrypt(cipher, "12345678", "abcdefgh"), "Vuzi@岛");
  EXPECT_EQ(Crypto::DesDecrypt(cipher, "87654321", "abcdefgh"), std::nullopt);
  // 15 bytes are not a whole number of blocks.
  EXPECT_EQ(Crypto::DesDecrypt(cipher.substr(1), "12345678", "abcdefgh"), std::nullopt);
  EXPECT_EQ(Crypto::DesDecrypt(Crypto::DesEncrypt("", "12345678", "abcdefgh"), "12345678", "abcdefgh"), "");
  EXPECT_THROW(Crypto::DesEncrypt("x", "short", "abcdefgh"), std::invalid_argument);
}
