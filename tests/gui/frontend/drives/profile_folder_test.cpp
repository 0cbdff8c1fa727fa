#include "gui/frontend/drives/profile_folder.h"

#include <gtest/gtest.h>

namespace velk::frontend {
namespace {

// ".." goes up one folder at a time, and at the root of the volume stays there, however often it is chosen.
TEST(ProfileFolder, LeavesOneFolderAtATimeAndNeverTheRoot) {
  ProfileFolder folder{u"fs1:\\"};
  ASSERT_TRUE(folder.Enter(u"a"));
  ASSERT_TRUE(folder.Enter(u"b"));
  folder.Leave();
  EXPECT_EQ(folder.path(), u"fs1:\\a\\");
  for (int time = 0; time < 2; ++time) {
    folder.Leave();
    EXPECT_EQ(folder.path(), u"fs1:\\");
  }
}

// The path with its closing backslash fits its 349 characters exactly; a name one longer is refused, and so is one
// that would leave the folder.
TEST(ProfileFolder, EntersOnlyPlainNamesThatKeepThePathWithinItsLength) {
  ProfileFolder folder{u"fs1:\\"};
  const size_t room = ProfileFolder::kLongestPath - folder.path().size() - 1;
  EXPECT_FALSE(folder.Enter(std::u16string(room + 1, u'x')));
  EXPECT_FALSE(folder.Enter(u".."));
  EXPECT_EQ(folder.path(), u"fs1:\\");
  ASSERT_TRUE(folder.Enter(std::u16string(room, u'x')));
  EXPECT_EQ(folder.path().size(), ProfileFolder::kLongestPath);
}

}  // namespace
}  // namespace velk::frontend
