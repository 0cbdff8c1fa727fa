#include "simulator/images.h"

#include <algorithm>
#include <ranges>

#include "base/scope.h"
#include "base/text.h"
#include "platform/firmware_volume.h"
#include "platform/pool.h"
#include "platform/protocols.h"
#include "simulator/handles.h"
#include "simulator/scheduler.h"
#include "uefi/file_system.h"
#include "uefi/hii.h"

namespace velk::sim {
namespace {

struct ProgramToken {
  std::array<char, 8> magic;
  uint64_t index;
};

constexpr std::array kProgramMagic = {'M', 'Z', 'h', 'o', 's', 't', 'f', 'n'};

Result<Buffer> ReadFromVolume(const DevicePath& path) {
  const auto [volume, rest] = TRY(LocateDevicePath(efi::FirmwareVolume2Protocol::kGuid, path));
  const auto file = rest.Find(efi::NodeKind::kFirmwareFile);
  if (!file) return Status::kNotFound;
  return ReadFirmwareSection(volume, TRY(ReadAt<Guid>(file->payload, 0)), efi::SectionType::kPe32);
}

Result<Buffer> ReadFromDrive(const DevicePath& path) {
  const auto [drive, rest] = TRY(LocateDevicePath(efi::SimpleFileSystemProtocol::kGuid, path));
  const auto name = rest.Find(efi::NodeKind::kFilePath);
  if (!name) return Status::kNotFound;
  auto* file_system = TRY(HandleProtocol<efi::SimpleFileSystemProtocol>(drive));
  efi::FileProtocol* root = nullptr;
  TRY(file_system->OpenVolume(file_system, &root));
  const ScopeExit close_root{
      [root] { Ignore(root->Close(root), "nothing more can be done about a release that fails"); }};
  efi::FileProtocol* file = nullptr;
  TRY(root->Open(root, &file, TextFromBytes(name->payload).c_str(), efi::kFileModeRead, 0));
  const ScopeExit close_file{
      [file] { Ignore(file->Close(file), "nothing more can be done about a release that fails"); }};
  Buffer content = TRY(Buffer::Allocate(sizeof(ProgramToken)));
  size_t size = content.size();
  TRY(file->Read(file, &size, content.data()));
  return content;
}

Result<Buffer> ReadProgramFile(const DevicePath& path) {
  return path.Find(efi::NodeKind::kFirmwareFile) ? ReadFromVolume(path) : ReadFromDrive(path);
}

}  // namespace

Images::Images(efi::SystemTable& system_table) : system_table_(system_table) {
  system_table.boot_services->LoadImage = kService<&Images::LoadImage>;
  system_table.boot_services->StartImage = kService<&Images::StartImage>;
  system_table.boot_services->UnloadImage = kService<&Images::UnloadImage>;
  system_table.boot_services->Exit = kService<&Images::Exit>;
}

ByteVector Images::AddProgram(Program program) {
  programs_.push_back(std::move(program));
  return ToVector(BytesOf(ProgramToken{kProgramMagic, programs_.size() - 1}));
}

efi::Handle Images::Load(const Program& program, const DevicePath& path, efi::Handle parent) {
  const auto [device, file_path] = LocateDevicePath(efi::DevicePathProtocol::kGuid, path).value_or({nullptr, path});
  Image& image = images_.emplace_back(program, file_path);
  image.protocol = {.parent_handle = parent,
                    .system_table = &system_table_,
                    .device_handle = device,
                    .file_path = image.file_path.get()};
  image.handle = Handles::Current().Install(image.protocol);
  if (!program.package_list.empty())
    Handles::Current().Install(efi::HiiPackageListHeader::kGuid, image.program.package_list.data(), image.handle);
  return image.handle;
}

Status Images::LoadImage(efi::Boolean, efi::Handle parent, const efi::DevicePathProtocol* path, const void* source,
                         size_t size, efi::Handle* image) {
  Scheduler::Current().RequireAtMost(efi::Tpl::kCallback);
  if (!parent || !image) return Status::kInvalidParameter;
  const DevicePath from = requests.emplace_back(DevicePath::CopyOf(path).value_or({}));
  const Buffer file = TRY(source ? Buffer::CopyOf(BytesAt(source, size)) : ReadProgramFile(from));
  const auto token = ReadAt<ProgramToken>(file, 0);
  if (!token || token->magic != kProgramMagic) return Status::kUnsupported;
  const Program& program = programs_.at(token->index);
  if (Succeeded(program.load_status) || program.load_status == Status::kSecurityViolation)
    *image = Load(program, from, parent);
  return program.load_status;
}

Status Images::StartImage(efi::Handle handle, size_t* exit_data_size, char16_t** exit_data) {
  Scheduler::Current().RequireAtMost(efi::Tpl::kCallback);
  const auto image = std::ranges::find(images_, handle, &Image::handle);
  if (image == images_.end()) return Status::kInvalidParameter;
  TRY(image->program.load_status);
  std::jmp_buf exit;
  running_.push_back({handle, &exit});
  Status status = Status::kSuccess;
  if (setjmp(exit) == 0) {
    status = image->program.entry(handle, &system_table_);
  } else {
    status = running_.back().status;
  }
  if (exit_data_size) *exit_data_size = running_.back().exit_data_size;
  if (exit_data) *exit_data = running_.back().exit_data;
  running_.pop_back();
  if (Failed(status) || !image->program.is_driver)
    Ignore(UnloadImage(handle), "nothing more can be done about a release that fails");
  return status;
}

Status Images::UnloadImage(efi::Handle handle) {
  const auto image = std::ranges::find(images_, handle, &Image::handle);
  if (image == images_.end()) return Status::kInvalidParameter;
  if (image->protocol.Unload) TRY(image->protocol.Unload(handle));
  Handles::Current().Remove(handle);
  images_.remove_if([handle](const Image& image) { return image.handle == handle; });
  return Status::kSuccess;
}

void Images::UnloadDrivers() {
  for (Image& image : images_ | std::views::reverse) {
    if (image.protocol.Unload) Ignore(image.protocol.Unload(image.handle), "the machine goes all the same");
    image.protocol.Unload = nullptr;
  }
}

Status Images::Exit(efi::Handle handle, Status status, size_t exit_data_size, char16_t* exit_data) {
  if (running_.empty() || running_.back().handle != handle) return Status::kInvalidParameter;
  Running& running = running_.back();
  running.status = status;
  running.exit_data_size = exit_data ? exit_data_size : 0;
  running.exit_data = exit_data;
  std::longjmp(*running.exit, 1);
}

}  // namespace velk::sim
