#include "host/dos_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace host {
namespace {

TEST(DosErrorOf, TheNumbersDosGaveAndAccessDeniedForTheRest) {
  const struct {
    int error;
    uint16_t dos;
  } cases[] = {
      {0, 0},     {ENOENT, 2}, {ENOTDIR, 3}, {EMFILE, 4},  {ENFILE, 4},
      {EBADF, 6}, {ENOMEM, 8}, {EAGAIN, 8},  {EEXIST, 80}, {EACCES, 5},
      {EPERM, 5}, {EROFS, 5},  {EIO, 5},     {EISDIR, 5},  {ENOSPC, 5},
  };
  for (const auto& c : cases) EXPECT_EQ(DosErrorOf(c.error), c.dos) << c.error;
  // A new file's missing name is a folder missing on the way.
  EXPECT_EQ(DosErrorOfCreation(ENOENT), dos_error::kPathNotFound);
  EXPECT_EQ(DosErrorOfCreation(EACCES), dos_error::kAccessDenied);
}

}  // namespace
}  // namespace host
