// The Win32 file layer's sharing: while a box is open, other programs may read its files but
// neither delete nor rename them.

#ifdef _WIN32

#include <windows.h>

#include <gtest/gtest.h>

#include "support.h"

namespace vesko::test {
namespace {

TEST(Win32FileTest, AnOpenBoxCannotBeDeletedOrRenamedUnderIt) {
  TempDir dir;
  VeskoImpl engine;
  engine.init(dir.path());
  auto box = engine.openBox<std::string>("held");
  box->put("before", "1");
  for (const char* name : {"held.vesko", "held.lock"}) {
    SCOPED_TRACE(name);
    std::wstring path = widePath(dir.file(name));
    EXPECT_FALSE(DeleteFileW(path.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_FALSE(MoveFileExW(path.c_str(), widePath(dir.file("moved")).c_str(), 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_TRUE(fileExists(dir.file(name)));
  }
  // Reading is shared.
  EXPECT_FALSE(readFile(dir.file("held.vesko")).empty());
  // The box's later writes still land in its file.
  box->put("after", "2");
  box->close();
  VeskoImpl again;
  again.init(dir.path());
  auto reopened = again.openBox<std::string>("held");
  EXPECT_EQ(reopened->get("before"), "1");
  EXPECT_EQ(reopened->get("after"), "2");
  // Closed, the box's files are free again.
  reopened->close();
  EXPECT_TRUE(DeleteFileW(widePath(dir.file("held.vesko")).c_str()));
  EXPECT_FALSE(fileExists(dir.file("held.lock")));
}

}  // namespace
}  // namespace vesko::test

#endif  // _WIN32
