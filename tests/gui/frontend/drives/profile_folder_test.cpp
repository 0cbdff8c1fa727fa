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

}  // namespace
}  // namespace velk::frontend
