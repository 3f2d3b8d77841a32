/*
 * Checks the exact bytes of a multipart body and the cases in which none is built. A fixed
 * boundary makes the output predictable, so net::buildMultipartBody can be compared with a
 * literal; net::makeMultipartBoundary is tested separately because its result changes from call to
 * call.
 */
#include "platform/net/multipart.h"

#include <gtest/gtest.h>

namespace {

// The data holds a line break followed by two dashes, as a delimiter line does, and has to be
// copied through as it is.
net::FilePart avatar() {
  return net::FilePart{QByteArray("\xFF\xD8jpeg\r\n--bytes", 14), "avatar", "avatar.jpg",
                       "avatar/jpeg"};
}

TEST(MultipartTest, TextPartsInOrderThenTheFilePart) {
  const net::Params params{{"nick", "小明"}, {"tags", QVariantList{"a", "b"}}};
  net::Error error;
  const auto body = net::buildMultipartBody(&params, avatar(), "B0UND", &error);
  ASSERT_TRUE(body.has_value()) << error.message.toStdString();
  EXPECT_EQ(body->contentType, QByteArray("multipart/form-data; boundary=B0UND"));
  // A delimiter is two dashes and the boundary, and the last one has two more dashes after it. A
  // blank line ends the headers of a part. The array gives one part for each element, both named
  // tags[].
  const QByteArray expected =
      "--B0UND\r\n"
      "Content-Disposition: form-data; name=\"nick\"\r\n\r\n"
      "\xE5\xB0\x8F\xE6\x98\x8E\r\n"
      "--B0UND\r\n"
      "Content-Disposition: form-data; name=\"tags[]\"\r\n\r\n"
      "a\r\n"
      "--B0UND\r\n"
      "Content-Disposition: form-data; name=\"tags[]\"\r\n\r\n"
      "b\r\n"
      "--B0UND\r\n"
      "Content-Disposition: form-data; name=\"avatar\"; filename=\"avatar.jpg\"\r\n"
      "Content-Type: avatar/jpeg\r\n\r\n" +
      avatar().data +
      "\r\n"
      "--B0UND--\r\n";
  EXPECT_EQ(body->bytes, expected);
}

TEST(MultipartTest, QuotesAndLineBreaksInNamesCannotEscapeTheHeader) {
  net::FilePart file = avatar();
  // Only the quote and the line break are escaped. "X-Evil" stays in the file name as text, but it
  // can't begin a line of its own.
  file.fileName = "a\"b\r\nX-Evil: 1.jpg";
  const net::Params params{{"we\"ird", "v"}};
  const auto body = net::buildMultipartBody(&params, file, "B", nullptr);
  ASSERT_TRUE(body.has_value());
  EXPECT_TRUE(body->bytes.contains("name=\"we%22ird\""));
  EXPECT_TRUE(body->bytes.contains("filename=\"a%22b%0D%0AX-Evil: 1.jpg\""));
  EXPECT_FALSE(body->bytes.contains("\r\nX-Evil"));
}

TEST(MultipartTest, AFilePartThatCannotBeDescribedFails) {
  struct Case {
    const char* what;
    net::FilePart file;
  };
  // Each row spoils one field of an otherwise complete part, and no parameters are passed, so the
  // file part alone causes the failure.
  const Case cases[] = {
      {"no field name", {"x", "", "a.jpg", "image/jpeg"}},
      {"no file name", {"x", "avatar", "", "image/jpeg"}},
      {"no type", {"x", "avatar", "a.jpg", ""}},
      {"line break in the type", {"x", "avatar", "a.jpg", "image/jpeg\r\nX-Evil: 1"}},
  };
  for (const auto& c : cases) {
    net::Error error;
    EXPECT_FALSE(net::buildMultipartBody(nullptr, c.file, "B", &error).has_value()) << c.what;
    EXPECT_EQ(error.code, net::kInvalidFilePart) << c.what;
    EXPECT_EQ(error.domain, QLatin1String(net::kRequestErrorDomain)) << c.what;
  }
}

TEST(MultipartTest, BoundariesAreFreshAndUsable) {
  const QByteArray first = net::makeMultipartBoundary();
  EXPECT_NE(first, net::makeMultipartBoundary());
  EXPECT_TRUE(first.startsWith("Boundary+"));
  // The prefix "Boundary+" has 9 characters, followed by 16 that vary.
  EXPECT_EQ(first.size(), 9 + 16);
}

}  // namespace
