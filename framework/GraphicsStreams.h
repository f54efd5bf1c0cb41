// Byte streams for loading and saving pictures: an abstract stream, one in
// memory, one over a file.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace kp {

class TStream {
 public:
  virtual ~TStream() = default;
  // Reads up to Count bytes; returns the number read.
  virtual int64_t Read(void* Buffer, int64_t Count) = 0;
  // Writes Count bytes; returns the number written.
  virtual int64_t Write(const void* Buffer, int64_t Count) = 0;
  virtual int64_t GetPosition() const = 0;
  virtual void SetPosition(int64_t Pos) = 0;
  virtual int64_t GetSize() const = 0;

  int64_t Remaining() const { return GetSize() - GetPosition(); }
  // Read or write exactly Count bytes, else raise EStreamError.
  void ReadBuffer(void* Buffer, int64_t Count);
  void WriteBuffer(const void* Buffer, int64_t Count);
  // Copies Count bytes (all remaining when Count <= 0) from Source.
  int64_t CopyFrom(TStream& Source, int64_t Count);
};

class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  TMemoryStream(const void* Data, int64_t Size);
  int64_t Read(void* Buffer, int64_t Count) override;
  int64_t Write(const void* Buffer, int64_t Count) override;
  int64_t GetPosition() const override { return Position; }
  void SetPosition(int64_t Pos) override;
  int64_t GetSize() const override { return static_cast<int64_t>(Data.size()); }
  void SetSize(int64_t Size);
  void Clear();
  uint8_t* Memory() { return Data.data(); }
  const uint8_t* Memory() const { return Data.data(); }

 protected:
  std::vector<uint8_t> Data;
  int64_t Position = 0;
};

// A read-only stream over memory that somebody else owns.
class TReadOnlyMemoryStream : public TStream {
 public:
  TReadOnlyMemoryStream(const void* Data, int64_t Size);
  int64_t Read(void* Buffer, int64_t Count) override;
  int64_t Write(const void* Buffer, int64_t Count) override;  // always 0
  int64_t GetPosition() const override { return Position; }
  void SetPosition(int64_t Pos) override;
  int64_t GetSize() const override { return Size; }

 protected:
  const uint8_t* Data = nullptr;
  int64_t Size = 0;
  int64_t Position = 0;
};

class TFileStream : public TStream {
 public:
  enum TMode { fmOpenRead, fmCreate };
  // Raises EStreamError when the file cannot be opened.
  TFileStream(const std::string& FileName, TMode Mode);
  ~TFileStream() override;
  int64_t Read(void* Buffer, int64_t Count) override;
  int64_t Write(const void* Buffer, int64_t Count) override;
  int64_t GetPosition() const override;
  void SetPosition(int64_t Pos) override;
  int64_t GetSize() const override;

 private:
  std::FILE* File = nullptr;
};

}  // namespace kp
