#include "update/net/http_message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velk::update {
namespace {

Bytes Of(std::string_view text) { return BytesAt(text.data(), text.size()); }

std::string BodyText(HttpResponseReader& reader) {
  const Buffer body = reader.TakeBody();
  if (body.empty()) return "(none)";
  EXPECT_EQ(body[body.size() - 1], std::byte{0});
  return {reinterpret_cast<const char*>(body.data()), body.size() - 1};
}

// Feeds `response` in pieces of `piece` bytes, and gives the status of the last piece taken.
Status Feed(HttpResponseReader& reader, std::string_view response, size_t piece) {
  Status status = Status::kNotReady;
  for (size_t at = 0; at < response.size() && status == Status::kNotReady; at += piece) {
    status = reader.Take(Of(response.substr(at, piece)));
  }
  return status;
}

TEST(BuildHttpRequest, AsksToKeepTheConnectionAndRefusesPathsThatWouldBreakTheLine) {
  EXPECT_EQ(*BuildHttpRequest("dl.velk.io", "/pub/a.idx"),
            "GET /pub/a.idx HTTP/1.1\r\nAccept: */*\r\nAccept-Encoding: gzip, deflate\r\nHost: dl.velk.io\r\n"
            "Connection: Keep-Alive\r\n\r\n");
  EXPECT_TRUE(BuildHttpRequest("h", "/" + std::string(126, 'p')));
  for (const std::string& path : {std::string{}, "/" + std::string(127, 'p'), std::string{"/a b"},
                                  std::string{"/a\r\nX: y"}, std::string{"/a\tb"}}) {
    EXPECT_EQ(BuildHttpRequest("h", path).status(), Status::kInvalidParameter) << path;
  }
  EXPECT_FALSE(BuildHttpRequest("h\r\nX: y", "/a"));
}

TEST(HttpResponseReader, GivesTheSameBodyHoweverTheSegmentsFall) {
  const std::string body = "<version> 5406\r\nand more text";
  const std::string response =
      "HTTP/1.1 200 OK\r\ncontent-LENGTH: " + std::to_string(body.size()) + "\r\nServer: x\r\n\r\n" + body + "surplus";
  for (const size_t piece : {size_t{1}, size_t{3}, size_t{17}, size_t{4096}}) {
    HttpResponseReader reader;
    EXPECT_EQ(Feed(reader, response, piece), Status::kSuccess) << piece;
    EXPECT_EQ(reader.expected(), body.size());
    EXPECT_EQ(reader.received(), body.size());
    EXPECT_EQ(BodyText(reader), body) << piece;
  }
}

TEST(HttpResponseReader, AnEmptyBodyIsAnEmptyText) {
  HttpResponseReader reader;
  EXPECT_EQ(reader.Take(Of("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n")), Status::kSuccess);
  const Buffer body = reader.TakeBody();
  ASSERT_EQ(body.size(), 1u);
  EXPECT_EQ(body[0], std::byte{0});
}

TEST(HttpResponseReader, WaitsForTheCloseWithoutALength) {
  HttpResponseReader reader;
  EXPECT_EQ(reader.Take(Of("HTTP/1.1 200 OK\r\nConnection: keep-alive\r\n\r\nbody")), Status::kNotReady);
  EXPECT_EQ(reader.Take(Of("Content-Length: 4\r\n\r\nmore")), Status::kNotReady);
  EXPECT_TRUE(reader.endless());
  EXPECT_EQ(BodyText(reader), "(none)");
}

TEST(HttpResponseReader, RefusesResponsesThatItCannotTakeAsTheyAre) {
  const std::string long_field = "X-Pad: " + std::string(HttpResponseReader::kHeaderLimit, 'p') + "\r\n";
  const struct {
    const char* what;
    std::string response;
  } cases[] = {
      {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 2\r\n\r\nno"},
      {"no status line", "Content-Length: 2\r\n\r\nno"},
      {"status cut", "HTTP/1.1 20\r\n\r\n"},
      {"gzip", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Encoding: gzip\r\n\r\nxx"},
      {"deflate", "HTTP/1.1 200 OK\r\ncontent-encoding:deflate\r\nContent-Length: 2\r\n\r\nxx"},
      {"length overflows", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\nxx"},
      {"length past memory", "HTTP/1.1 200 OK\r\nContent-Length: 18446744073709551615\r\n\r\nxx"},
      {"header over the limit", "HTTP/1.1 200 OK\r\n" + long_field + "Content-Length: 2\r\n\r\nxx"},
  };
  for (const auto& [what, response] : cases) {
    for (const size_t piece : {size_t{5}, response.size()}) {
      HttpResponseReader reader;
      const Status status = Feed(reader, response, piece);
      EXPECT_TRUE(Failed(status) && status != Status::kNotReady) << what << " in pieces of " << piece;
      EXPECT_EQ(BodyText(reader), "(none)") << what;
    }
  }
}

TEST(HttpResponseReader, ReadsALengthOnlyInTheHeader) {
  HttpResponseReader reader;
  EXPECT_EQ(reader.Take(Of("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nContent-Length: 99")), Status::kSuccess);
  EXPECT_EQ(BodyText(reader), "Con");
  HttpResponseReader encoded;
  EXPECT_EQ(encoded.Take(Of("HTTP/1.1 200 OK\r\nContent-Encoding: identity\r\nContent-Length: 1\r\n\r\nx")),
            Status::kSuccess);
}

}  // namespace
}  // namespace velk::update
