/*
 * Feeds small index texts to AnalyzeIndex and checks its two results: the list of releases it read
 * and the one newest release it offers. A release is three tagged lines, for version, date and
 * path. The two results follow different rules, so a release with an unusable date or path can
 * stand in the list and still not be offered. Release builds well-formed texts, and the others are
 * written out where line ends or missing parts matter.
 */
#include "update/net/update_index.h"

#include <gtest/gtest.h>

#include <string>

#include "base/text.h"

namespace velk::update {
namespace {

// The tags are followed by a space, a tab and a space in turn, so every text built here also
// checks that blanks before a value are skipped.
std::string Release(int version, std::string_view date, std::string_view path) {
  return "<version> " + std::to_string(version) + "\r\n<release-date>\t" + std::string{date} + "\r\n<path> " +
         std::string{path} + "\r\n";
}

TEST(AnalyzeIndex, AnEmptyIndexOffersNothing) {
  // The first text has a null data pointer as well as no length; the second has bytes but no tag.
  // Both must give the same empty answer.
  for (const std::string_view text : {std::string_view{}, std::string_view{"no tags at all\r\n"}}) {
    const UpdateIndex index = AnalyzeIndex(text);
    EXPECT_TRUE(index.releases.empty());
    EXPECT_EQ(index.newest.version, UpdateIndex::kNoRelease);
    EXPECT_FALSE(index.newest.has_path());
  }
}

TEST(AnalyzeIndex, OffersTheFirstReleaseOfTheHighestVersionInAnyOrder) {
  const std::string a = Release(5406, "30/07/2019", "/pub/a/b/FILE.ZIP");
  const std::string b = Release(5502, "01/02/2020", "/pub/c/NEW.ZIP");
  const std::string c = Release(5502, "02/02/2020", "/pub/d/SAME.ZIP");
  const auto join = [](std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) text.append(part);
    return text;
  };
  // b stands before c in all three orders, so of the two releases numbered 5502 the offer must be
  // b, with day 1 and NEW.ZIP. Taking the last of equals would give SAME.ZIP.
  for (const std::string& text : {join({a, b, c}), join({b, a, c}), join({"junk\r\n", a, "between\r\n", b, c})}) {
    const UpdateIndex index = AnalyzeIndex(text);
    EXPECT_EQ(index.releases.size(), 3u);
    EXPECT_EQ(index.newest.version, 5502u);
    EXPECT_EQ(index.newest.directory, u"/pub/c");
    EXPECT_EQ(index.newest.name, u"NEW.ZIP");
    EXPECT_EQ(index.newest.day, 1);
  }
}

TEST(AnalyzeIndex, ReadsDatesAndPathsOfOneLineEach) {
  const UpdateIndex index = AnalyzeIndex(Release(5406, "30/07/2019", "/pub/a/b/FILE.ZIP") +
                                         "<version>7\n<release-date>1/2/3\n<path>\\x\\y\\Z.CAP\n");
  // The entries are indexed below, so a wrong count has to end the test here.
  ASSERT_EQ(index.releases.size(), 2u);
  const IndexRelease& first = index.releases[0];
  EXPECT_EQ((std::tuple{first.day, first.month, first.year}), (std::tuple{30, 7, 19}));
  EXPECT_EQ(first.directory, u"/pub/a/b");
  EXPECT_EQ(first.name, u"FILE.ZIP");
  // A line that ends in LF alone keeps the whole name; a "\" path splits at its last "\".
  EXPECT_EQ(index.releases[1].name, u"Z.CAP");
  EXPECT_EQ(index.releases[1].directory, u"\\x\\y");
  // A year before 2000 is not refused, and the field does not hold the year as written: 2019 is
  // read as 19 and 3 as 51.
  EXPECT_EQ(index.releases[1].year, 51);
}

// Each bad release is numbered 9999, above the good 5406, so it would win if its date and path
// were not checked.
TEST(AnalyzeIndex, ACutOrPathlessReleaseIsNeverOffered) {
  const std::string good = Release(5406, "30/07/2019", "/pub/a/GOOD.ZIP");
  const struct {
    const char* what;
    std::string text;
    // The length of the list, good release included. It is 2 when all three tags of the bad
    // release were found, even if a value is unusable, and 1 when a tag is missing or lies behind
    // a zero byte.
    size_t complete;
  } cases[] = {
      {"path without separator", good + Release(9999, "01/01/2021", "nopath"), 2},
      {"path on the next line", good + "<version>9999\r\n<release-date>1/1/2021\r\n<path>\r\n/pub/x/EVIL.ZIP\r\n", 2},
      {"date without slashes", good + Release(9999, "2021", "/pub/x/EVIL.ZIP"), 2},
      {"date over two lines", good + "<version>9999\r\n<release-date>1/\r\n1/2021\r\n<path>/pub/x/EVIL.ZIP\r\n", 2},
      {"empty name", good + Release(9999, "01/01/2021", "/pub/x/"), 2},
      {"no path line", good + "<version>9999\r\n<release-date>1/1/2021\r\n", 1},
      {"no date line", good + "<version>9999\r\n", 1},
      {"cut after the tag", good + "<version>9999\r\n<release-date>1/1/2021\r\n<path>", 2},
      {"zero byte before the path",
       good + std::string{"<version>9999\r\n<release-date>1/1/2021\r\n\0<path>/p/E.ZIP", 52}, 1},
  };
  for (const auto& [what, text, complete] : cases) {
    const UpdateIndex index = AnalyzeIndex(text);
    EXPECT_EQ(index.releases.size(), complete) << what;
    EXPECT_EQ(index.newest.version, 5406u) << what;
    EXPECT_EQ(index.newest.name, u"GOOD.ZIP") << what;
  }
}

TEST(AnalyzeIndex, ReadsAtMostTwentyReleases) {
  std::string text;
  // Versions rise from 1001 to 1021, so the release past the limit is also the highest. The offer
  // of 1020 shows that reading stopped after the twentieth, not that the list was trimmed after
  // the choice.
  for (int release = 1; release <= 21; ++release) text += Release(1000 + release, "01/01/2020", "/p/F.ZIP");
  const UpdateIndex index = AnalyzeIndex(text);
  EXPECT_EQ(index.releases.size(), UpdateIndex::kMostReleases);
  EXPECT_EQ(index.newest.version, 1020u);
}

}  // namespace
}  // namespace velk::update
