/*
 * Checks the hex digests of strings and the Base64 coding of bytes against known values. Strings
 * are digested as their UTF-8 bytes. The encoder breaks long output into lines, and the decoder
 * has to skip those breaks, so a final round trip joins the two at lengths around the group and
 * line borders.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>

#include "app/core/NSDataQV_Base64.h"
#include "app/core/NSStringSHA.h"

namespace {

TEST(DigestTest, KnownDigestsOfAbc) {
  const QString abc = QStringLiteral("abc");
  EXPECT_EQ(NSStringSHA::sha1(abc), QStringLiteral("a9993e364706816aba3e25717850c26c9cd0d89d"));
  EXPECT_EQ(NSStringSHA::sha224(abc),
            QStringLiteral("23097d223405d8228642a477bda255b32aadbce4bda0b3f7e36c9da7"));
  EXPECT_EQ(NSStringSHA::sha256(abc),
            QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
  // Hex takes two characters a byte, so 384 bits are 48 bytes and 96 characters, and 512 bits are
  // 128. For these long digests the length and the first 32 characters are compared.
  EXPECT_EQ(NSStringSHA::sha384(abc).size(), 96);
  EXPECT_TRUE(
      NSStringSHA::sha384(abc).startsWith(QStringLiteral("cb00753f45a35e8bb5a03d699ac65007")));
  EXPECT_EQ(NSStringSHA::sha512(abc).size(), 128);
  EXPECT_TRUE(
      NSStringSHA::sha512(abc).startsWith(QStringLiteral("ddaf35a193617abacc417349ae204131")));
}

TEST(DigestTest, ChineseTextIsDigestedAsItsUtf8Bytes) {
  // "中" is the three bytes e4 b8 ad.
  EXPECT_EQ(NSStringSHA::sha256(QStringLiteral("中")),
            QString::fromLatin1(
                QCryptographicHash::hash(QByteArray("\xe4\xb8\xad"), QCryptographicHash::Sha256)
                    .toHex()));
  // A null string is digested as zero bytes and gives the well-known SHA-1 of empty input.
  EXPECT_EQ(NSStringSHA::sha1(QString()),
            QStringLiteral("da39a3ee5e6b4b0d3255bfef95601890afd80709"));
}

TEST(Base64Test, EncodingBreaksLinesAfter48Bytes) {
  using NSDataQV_Base64::base64EncodedString;
  EXPECT_EQ(base64EncodedString(QByteArray()), QString());
  EXPECT_EQ(base64EncodedString("A"), QStringLiteral("QQ=="));
  EXPECT_EQ(base64EncodedString("AB"), QStringLiteral("QUI="));
  EXPECT_EQ(base64EncodedString("ABC"), QStringLiteral("QUJD"));
  // The length is passed along because these bytes are data, not text.
  EXPECT_EQ(base64EncodedString(QByteArray("\xff\xfe\xfd", 3)), QStringLiteral("//79"));

  // 48 bytes are 16 groups of three and fill a line of 64 characters exactly, with no break after
  // it.
  const QString oneLine = base64EncodedString(QByteArray(48, 'x'));
  EXPECT_EQ(oneLine.size(), 64);
  EXPECT_FALSE(oneLine.contains(QLatin1Char('\n')));
  const QString twoLines = base64EncodedString(QByteArray(49, 'x'));
  // One full line, two characters for the break and four for the single byte left over.
  EXPECT_EQ(twoLines.size(), 64 + 2 + 4);
  EXPECT_EQ(twoLines.mid(64, 2), QStringLiteral("\r\n"));
  EXPECT_TRUE(twoLines.endsWith(QStringLiteral("eA==")));
  // Two full lines have one break between them and none at the end.
  EXPECT_EQ(base64EncodedString(QByteArray(96, 'x')).count(QStringLiteral("\r\n")), 1);
}

TEST(Base64Test, DecodingSkipsEverythingOutsideTheAlphabet) {
  using NSDataQV_Base64::dataFromBase64String;
  struct Case {
    const char* text;
    QByteArray bytes;
  };
  // Since "=" does not end the input, "QQ==QUJD" is read as QQQU and JD: the first group gives 41
  // 04 14, the rest 24. A lone "Q" holds six bits, too few for a byte.
  const Case cases[] = {
      {"QUJD", "ABC"},
      {"QUJD\n", "ABC"},
      {"QU\r\nJ D", "ABC"},
      {"QQ==", "A"},
      {"QUI=", "AB"},
      {"QQ", "A"},    // a partial group of two gives one byte
      {"QUI", "AB"},  // of three, two bytes
      {"Q", ""},
      {"QQ==QUJD", QByteArray("\x41\x04\x14\x24", 4)},  // "=" is skipped wherever it stands
      {"", ""},
      {"!!!", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dataFromBase64String(QString::fromLatin1(c.text)), c.bytes) << c.text;
  }
  // A character outside ASCII voids the whole text, while an ASCII one such as "!" is merely
  // skipped.
  EXPECT_EQ(dataFromBase64String(QStringLiteral("QUJD中")), QByteArray()) << "not ASCII";
}

TEST(Base64Test, RoundTripsEveryByteValue) {
  QByteArray all;
  for (int i = 0; i < 256; ++i)
    all.append(char(i));
  // The lengths lie around the three-byte group and the 48-byte line; 256 takes in every byte
  // value.
  for (qsizetype length : {1, 2, 3, 47, 48, 49, 256}) {
    const QByteArray data = all.left(length);
    EXPECT_EQ(NSDataQV_Base64::dataFromBase64String(NSDataQV_Base64::base64EncodedString(data)),
              data)
        << length;
  }
}

}  // namespace
