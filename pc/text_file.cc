#include "pc/text_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "pc/halt.h"

namespace pc {

namespace {
// A written file is committed before it takes its name: chunks this large
// start on their way to the disk as they are written (the file service's
// early write-back), so the commit has little left to wait for.
constexpr std::size_t kChunk = 128 * 1024;
// The run-time library's numbers for a transfer on a file that is not open,
// and for a disk that took only part of a write.
constexpr uint16_t kFileNotOpen = 103;
constexpr uint16_t kDiskWriteError = 101;
}  // namespace

TextReader::~TextReader() {
  if (handle_ >= 0) files_.Close(handle_);
}

uint16_t TextReader::Open(std::string_view name) {
  if (handle_ >= 0) Close();
  buffer_.clear();
  pos_ = 0;
  next_lf_ = kUnknown;
  at_end_ = false;
  return files_.Open(name, OpenMode::kRead, handle_);
}

void TextReader::Fill() {
  if (handle_ < 0) RunTimeError(kFileNotOpen);
  buffer_.resize(kChunk);
  const IoResult r = files_.Read(handle_, buffer_);
  if (r.error) RunTimeError(r.error);
  buffer_.resize(r.count);
  pos_ = 0;
  next_lf_ = kUnknown;
  at_end_ = r.count == 0;
}

int TextReader::Peek() {
  if (pos_ >= buffer_.size() && !at_end_) Fill();
  return pos_ < buffer_.size() ? buffer_[pos_] : -1;
}

bool TextReader::Eof() {
  const int c = Peek();
  return c < 0 || c == text::kCtrlZ;
}

namespace {

// The first CR or Ctrl-Z in [start, end), else end.
const uint8_t* FirstCrOrEnd(const uint8_t* start, const uint8_t* end) {
  const auto first = [](const uint8_t* from, const uint8_t* to, uint8_t byte) {
    const void* at = std::memchr(from, byte, static_cast<std::size_t>(to - from));
    return at ? static_cast<const uint8_t*>(at) : to;
  };
  return first(start, first(start, end, '\r'), static_cast<uint8_t>(text::kCtrlZ));
}

}  // namespace

// Lines end in LF or CR LF: the vectorised search for LF finds an ordinary
// line's end, and only the line before it is searched for a CR or a Ctrl-Z.
// The LF found is kept until the reading passes it, so that a file whose
// lines end in CR alone is searched to the buffer's end once, not per line.
std::size_t TextReader::NextLf() {
  if (next_lf_ == kUnknown || next_lf_ < pos_) {
    const void* at = std::memchr(buffer_.data() + pos_, '\n', buffer_.size() - pos_);
    next_lf_ = at ? static_cast<std::size_t>(static_cast<const uint8_t*>(at) - buffer_.data())
                  : buffer_.size();
  }
  return next_lf_;
}

std::string TextReader::ReadLine(std::size_t max) {
  std::string line;
  ReadLine(line, max);
  return line;
}

void TextReader::ReadLine(std::string& line, std::size_t max) {
  line.clear();
  for (int c = Peek(); c >= 0 && c != text::kCtrlZ; c = Peek()) {
    // The run of ordinary bytes up to the next line end or Ctrl-Z in the
    // buffer goes in at once: an import reads every byte of its file here.
    const uint8_t* start = buffer_.data() + pos_;
    const uint8_t* stop = FirstCrOrEnd(start, buffer_.data() + NextLf());
    if (stop > start) {
      const std::size_t run = static_cast<std::size_t>(stop - start);
      if (line.size() < max)
        line.append(reinterpret_cast<const char*>(start), std::min(run, max - line.size()));
      pos_ += run;
      continue;
    }
    ++pos_;
    if (c == '\r') {
      if (Peek() == '\n') ++pos_;
      break;
    }
    if (c == '\n') break;
  }
}

void TextReader::Close() {
  if (handle_ < 0) return;
  const uint16_t e = files_.Close(handle_);
  handle_ = -1;
  if (e) RunTimeError(e);
}

TextWriter::~TextWriter() { Abandon(); }

uint16_t TextWriter::Create(std::string_view name) {
  Abandon();
  buffer_.clear();
  const uint16_t error = files_.CreateReplacement(name, handle_);
  if (error) handle_ = -1;
  return error;
}

uint16_t TextWriter::FlushBuffer() {
  if (handle_ < 0) return kFileNotOpen;
  const auto* bytes = reinterpret_cast<const uint8_t*>(buffer_.data());
  const IoResult r = files_.Write(handle_, {bytes, buffer_.size()});
  if (r.error) return r.error;
  if (r.count < buffer_.size()) return kDiskWriteError;  // disk full
  buffer_.clear();
  return 0;
}

uint16_t TextWriter::WriteLine(std::string_view line) {
  const bool transfer = WriteLineTransfers(line.size());
  buffer_.append(line);
  buffer_ += "\r\n";
  return transfer ? FlushBuffer() : 0;
}

bool TextWriter::WriteLineTransfers(std::size_t size) const {
  return buffer_.size() + size + 2 >= kChunk;
}

uint16_t TextWriter::Close() {
  if (handle_ < 0) return kFileNotOpen;
  if (const uint16_t error = FlushBuffer()) {
    Abandon();
    return error;
  }
  const int handle = std::exchange(handle_, -1);
  return files_.Replace(handle, DosFiles::Naming::kReplace);
}

void TextWriter::Abandon() {
  if (handle_ >= 0) files_.Close(std::exchange(handle_, -1));
  buffer_.clear();
}

}  // namespace pc
