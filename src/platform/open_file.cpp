#include "platform/open_file.h"

#include "base/byte_reader.h"
#include "base/text.h"
#include "platform/pool.h"
#include "platform/protocols.h"

namespace velk {

Result<OpenFile> OpenFile::OpenVolume(efi::Handle volume) {
  efi::SimpleFileSystemProtocol* file_system = TRY(HandleProtocol<efi::SimpleFileSystemProtocol>(volume));
  efi::FileProtocol* root = nullptr;
  TRY(file_system->OpenVolume(file_system, &root));
  return OpenFile{root};
}

Result<OpenFile> OpenFile::Open(std::u16string_view path, uint64_t mode) const {
  efi::FileProtocol* file = nullptr;
  TRY(file_->Open(get(), &file, std::u16string{path}.c_str(), mode, 0));
  return OpenFile{file};
}

Result<size_t> OpenFile::Read(MutableBytes buffer) {
  size_t size = buffer.size();
  TRY(file_->Read(get(), &size, buffer.data()));
  return size;
}

Status OpenFile::Write(Bytes bytes) {
  size_t size = bytes.size();
  TRY(file_->Write(get(), &size, bytes.data()));
  return size == bytes.size() ? Status::kSuccess : Status::kVolumeFull;
}

Status OpenFile::SetPosition(uint64_t position) { return file_->SetPosition(get(), position); }

Status OpenFile::Flush() { return file_->Flush(get()); }

Status OpenFile::SetSize(uint64_t size) {
  Buffer info = TRY(ReadInfo(efi::FileInfo::kGuid));
  efi::FileInfo fields = TRY(ReadAt<efi::FileInfo>(info, 0));
  fields.file_size = size;
  CopyBytes(info.bytes(), BytesOf(fields));
  return file_->SetInfo(get(), &efi::FileInfo::kGuid, info.size(), info.data());
}

Status OpenFile::Rename(std::u16string_view name) {
  efi::FileInfo fields = TRY(Info());
  const std::u16string terminated{name};
  const Bytes name_bytes = TerminatedBytesOf(terminated);
  fields.size = sizeof fields + name_bytes.size();
  Buffer info = TRY(Buffer::Allocate(fields.size));
  CopyBytes(info.bytes(), BytesOf(fields));
  CopyBytes(info.bytes().subspan(sizeof fields), name_bytes);
  return file_->SetInfo(get(), &efi::FileInfo::kGuid, info.size(), info.data());
}

Result<Buffer> OpenFile::ReadEntry() {
  return ReadSized([&](size_t* size, void* data) { return file_->Read(get(), size, data); });
}

Status OpenFile::Close() && {
  efi::FileProtocol* file = file_.release();
  return file->Close(file);
}

Status OpenFile::Delete() && {
  efi::FileProtocol* file = file_.release();
  return file->Delete(file);
}

Result<efi::FileInfo> OpenFile::Info() const { return ReadAt<efi::FileInfo>(TRY(ReadInfo(efi::FileInfo::kGuid)), 0); }

Result<std::u16string> OpenFile::VolumeLabel() const {
  const Buffer info = TRY(ReadInfo(efi::FileSystemInfo::kGuid));
  ByteReader reader{info};
  TRY(reader.Skip(sizeof(efi::FileSystemInfo)));
  return TextFromBytes(reader.Rest());
}

Result<Buffer> OpenFile::ReadInfo(const Guid& type) const {
  return ReadSized([&](size_t* size, void* data) { return file_->GetInfo(get(), &type, size, data); });
}

}  // namespace velk
