/*
 * Moves bytes to and from memory and files through one stream interface. Read and Write may
 * transfer less than asked and report the amount, while ReadBuffer and WriteBuffer turn a
 * shortfall into an exception, and CopyFrom is built on those two. The memory streams keep their
 * own position and clamp reads to the bytes left; the file stream leaves its position to the C
 * library.
 */
#include "framework/GraphicsStreams.h"

#include <algorithm>
#include <cstring>

#include "framework/GraphicsErrors.h"

namespace kp {

void TStream::ReadBuffer(void* Buffer, int64_t Count) {
  // A count of zero or less does nothing. On a short read, the bytes that were available have
  // already been consumed when this throws.
  if (Count > 0 && Read(Buffer, Count) != Count) throw EStreamError("Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, int64_t Count) {
  if (Count > 0 && Write(Buffer, Count) != Count) throw EStreamError("Stream write error");
}

int64_t TStream::CopyFrom(TStream& Source, int64_t Count) {
  if (Count <= 0) Count = Source.Remaining();
  uint8_t Buf[16384];
  int64_t Done = 0;
  while (Done < Count) {
    // Copies in chunks of at most 16384 bytes: 40000 bytes go as 16384, 16384 and 7232.
    int64_t N = std::min<int64_t>(sizeof(Buf), Count - Done);
    Source.ReadBuffer(Buf, N);
    WriteBuffer(Buf, N);
    Done += N;
  }
  return Done;
}

TMemoryStream::TMemoryStream(const void* Src, int64_t Size) {
  if (Size > 0) Data.assign(static_cast<const uint8_t*>(Src), static_cast<const uint8_t*>(Src) + Size);
}

int64_t TMemoryStream::Read(void* Buffer, int64_t Count) {
  // The position may lie past the end: size 10 and position 12 leave -2, which the outer max turns
  // into 0.
  int64_t N = std::max<int64_t>(0, std::min<int64_t>(Count, GetSize() - Position));
  if (N > 0) std::memcpy(Buffer, Data.data() + Position, static_cast<size_t>(N));
  Position += N;
  return N;
}

int64_t TMemoryStream::Write(const void* Buffer, int64_t Count) {
  if (Count <= 0) return 0;
  // Grows only when the write passes the end: at size 10 and position 8, two bytes fit, while four
  // resize to 12. Any gap left by an earlier seek is zero-filled by resize.
  if (Position + Count > GetSize()) Data.resize(static_cast<size_t>(Position + Count));
  std::memcpy(Data.data() + Position, Buffer, static_cast<size_t>(Count));
  Position += Count;
  return Count;
}

void TMemoryStream::SetPosition(int64_t Pos) { Position = std::max<int64_t>(0, Pos); }

void TMemoryStream::SetSize(int64_t Size) {
  Data.resize(static_cast<size_t>(std::max<int64_t>(0, Size)));
  // Shrinking pulls the position back to the new end; growing leaves it alone.
  Position = std::min(Position, GetSize());
}

void TMemoryStream::Clear() {
  Data.clear();
  Position = 0;
}

TReadOnlyMemoryStream::TReadOnlyMemoryStream(const void* D, int64_t S)
    : Data(static_cast<const uint8_t*>(D)), Size(D ? std::max<int64_t>(0, S) : 0) {}

int64_t TReadOnlyMemoryStream::Read(void* Buffer, int64_t Count) {
  int64_t N = std::max<int64_t>(0, std::min<int64_t>(Count, Size - Position));
  if (N > 0) std::memcpy(Buffer, Data + Position, static_cast<size_t>(N));
  Position += N;
  return N;
}

int64_t TReadOnlyMemoryStream::Write(const void*, int64_t) { return 0; }

void TReadOnlyMemoryStream::SetPosition(int64_t Pos) { Position = std::max<int64_t>(0, Pos); }

TFileStream::TFileStream(const std::string& FileName, TMode Mode) {
  File = std::fopen(FileName.c_str(), Mode == fmCreate ? "wb" : "rb");
  if (!File) throw EStreamError("Cannot open file \"" + FileName + "\"");
}

TFileStream::~TFileStream() {
  if (File) std::fclose(File);
}

int64_t TFileStream::Read(void* Buffer, int64_t Count) {
  if (Count <= 0) return 0;
  return static_cast<int64_t>(std::fread(Buffer, 1, static_cast<size_t>(Count), File));
}

int64_t TFileStream::Write(const void* Buffer, int64_t Count) {
  if (Count <= 0) return 0;
  return static_cast<int64_t>(std::fwrite(Buffer, 1, static_cast<size_t>(Count), File));
}

int64_t TFileStream::GetPosition() const { return static_cast<int64_t>(std::ftell(File)); }

void TFileStream::SetPosition(int64_t Pos) { std::fseek(File, static_cast<long>(Pos), SEEK_SET); }

// Measures by seeking to the end, then restores the position so the next read or write continues
// where it was.
int64_t TFileStream::GetSize() const {
  long Cur = std::ftell(File);
  std::fseek(File, 0, SEEK_END);
  long End = std::ftell(File);
  std::fseek(File, Cur, SEEK_SET);
  return End;
}

}  // namespace kp
