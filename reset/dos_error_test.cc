#include "reset/dos_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace reset {
namespace {

TEST(DosErrorFromErrno, MapsToTheDosNumbers) {
  const std::pair<int, int> cases[] = {
      {ENOENT, 2}, {ENOTDIR, 3}, {EMFILE, 4}, {ENFILE, 4}, {EACCES, 5}, {EPERM, 5},
      {EROFS, 5},  {EBADF, 6},   {ENOMEM, 8}, {EIO, 5},    {EISDIR, 5},
  };
  for (const auto& [error, dos] : cases) EXPECT_EQ(DosErrorFromErrno(error), dos) << error;
}

}  // namespace
}  // namespace reset
