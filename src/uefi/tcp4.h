// A stream through the firmware's TCPv4 driver.
#pragma once

#include "uefi/network.h"

namespace velk::efi {

struct Tcp4AccessPoint {
  Boolean use_default_address;
  Ipv4Address station_address;
  Ipv4Address subnet_mask;
  uint16_t station_port;
  Ipv4Address remote_address;
  uint16_t remote_port;
  Boolean active;
};
static_assert(sizeof(Tcp4AccessPoint) == 20 && offsetof(Tcp4AccessPoint, remote_port) == 16);

struct Tcp4Option {
  uint32_t receive_buffer_size;
  uint32_t send_buffer_size;
  uint32_t max_syn_backlog;
  uint32_t connection_timeout;  // Seconds, as are the other times.
  uint32_t data_retries;
  uint32_t fin_timeout;
  uint32_t time_wait_timeout;
  uint32_t keep_alive_probes;
  uint32_t keep_alive_time;
  uint32_t keep_alive_interval;
  Boolean enable_nagle;
  Boolean enable_time_stamp;
  Boolean enable_window_scaling;
  Boolean enable_selective_ack;
  Boolean enable_path_mtu_discovery;
};
static_assert(sizeof(Tcp4Option) == 48);

struct Tcp4ConfigData {
  uint8_t type_of_service;
  uint8_t time_to_live;
  Tcp4AccessPoint access_point;
  Tcp4Option* control_option;
};
static_assert(sizeof(Tcp4ConfigData) == 32 && offsetof(Tcp4ConfigData, control_option) == 24);

struct Tcp4CompletionToken {
  Event event;
  Status status;
};

struct Tcp4FragmentData {
  uint32_t length;
  void* buffer;
};

struct Tcp4ReceiveData {
  Boolean urgent;
  uint32_t data_length;
  uint32_t fragment_count;
  Tcp4FragmentData fragments[1];
};
static_assert(sizeof(Tcp4ReceiveData) == 32);

struct Tcp4TransmitData {
  Boolean push;
  Boolean urgent;
  uint32_t data_length;
  uint32_t fragment_count;
  Tcp4FragmentData fragments[1];
};
static_assert(sizeof(Tcp4TransmitData) == 32);

struct Tcp4ConnectionToken {
  Tcp4CompletionToken completion;
};

struct Tcp4IoToken {
  Tcp4CompletionToken completion;
  union {
    Tcp4ReceiveData* receive;
    Tcp4TransmitData* transmit;
  } packet;
};
static_assert(sizeof(Tcp4IoToken) == 24);

struct Tcp4CloseToken {
  Tcp4CompletionToken completion;
  Boolean abort_on_close;
};
static_assert(sizeof(Tcp4CloseToken) == 24);

enum class Tcp4State : uint32_t {
  kClosed,
  kListen,
  kSynSent,
  kSynReceived,
  kEstablished,
  kFinWait1,
  kFinWait2,
  kClosing,
  kTimeWait,
  kCloseWait,
  kLastAck,
};

struct Tcp4Protocol {
  static constexpr Guid kGuid = "65530BC7-A359-410F-B010-5AADC7EC2B62"_guid;

  Status(EFIAPI* GetModeData)(Tcp4Protocol* self, Tcp4State* state, Tcp4ConfigData* config, void* ip4_mode,
                              void* mnp_config, void* network_mode);
  Status(EFIAPI* Configure)(Tcp4Protocol* self, const Tcp4ConfigData* config);
  Status(EFIAPI* Routes)(Tcp4Protocol* self, Boolean remove, const Ipv4Address* subnet, const Ipv4Address* mask,
                         const Ipv4Address* gateway);
  Status(EFIAPI* Connect)(Tcp4Protocol* self, Tcp4ConnectionToken* token);
  Status(EFIAPI* Accept)(Tcp4Protocol* self, void* listen_token);
  Status(EFIAPI* Transmit)(Tcp4Protocol* self, Tcp4IoToken* token);
  Status(EFIAPI* Receive)(Tcp4Protocol* self, Tcp4IoToken* token);
  Status(EFIAPI* Close)(Tcp4Protocol* self, Tcp4CloseToken* token);
  Status(EFIAPI* Cancel)(Tcp4Protocol* self, Tcp4CompletionToken* token);
  Status(EFIAPI* Poll)(Tcp4Protocol* self);
};

}  // namespace velk::efi
