// The files the programs read whole (a key script, an export file, a vCard
// file, velm.conf, the screen page) are read up to a limit the caller
// states, so that no file, pipe or device can make a program take memory
// without end. Memory follows what is read, never the limit.
//
// What is read: a regular file, refused from its size without reading it
// when that is over the limit; and a stream (a pipe or FIFO, such as a key
// script from `<(...)`, or a socket; on standard input also a terminal),
// read until it ends or until it has given one byte more than the limit. A
// folder and any other device (/dev/zero, a disk) are refused before
// anything is read.
#pragma once

#include <cstddef>
#include <string>

namespace host {

struct LimitedRead {
  std::string bytes;    // the whole content, when it was read
  std::string problem;  // why not, for "cannot read NAME: <problem>"; "" when read
  int error = 0;        // the errno behind `problem`; 0 for a refusal of our own
  bool ok() const { return problem.empty(); }
};

// How a program names its standard input, where it takes one.
constexpr const char* kStandardInput = "-";

// The content of `path` when it is at most `limit` bytes long; with
// `allow_standard_input`, "-" is standard input. Problems: the system's
// message ("No such file or directory", with its errno), "is a folder", "is
// not a regular file", "larger than 16 MB".
LimitedRead ReadLimited(const std::string& path, std::size_t limit,
                        bool allow_standard_input = false);

}  // namespace host
