// The dialogs of the update over the internet: the choice of the connection, the PPPoE account, the fixed addresses,
// the newest file and the result. One stands in front of the update page at a time.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "gui/frontend/items/item_node.h"
#include "update/internet_link.h"

namespace velk::update {

// What the dialogs ask of the update page.
struct InternetPageCalls {
  // The page's Internet row: online after the index was read, offline when the connection ends.
  std::function<void(bool online)> show_online;
  // Checks, asks and writes a downloaded image as one from a drive.
  std::function<void(Bytes image)> flash;
};

class InternetPages {
 public:
  InternetPages(InternetLink& link, const FlashUpdateState& flash, InternetPageCalls calls);
  InternetPages(const InternetPages&) = delete;
  InternetPages& operator=(const InternetPages&) = delete;
  ~InternetPages();

  // Once the network stack is on: the newest file at once when a connection is up, the choice of connection else.
  void Open();

  // The typed account, password and octets; wiped with the pages.
  struct Typed;

 private:
  void ShowConnectionTypes();
  void Choose(ConnectionType type);
  void ActOn(ConnectionType type);
  void ShowPppoePage();
  void ShowFixedPage();
  void CommitFields();
  void ConnectByPppoe();
  void ConnectWithAddresses();
  void AfterConnecting(std::optional<NetFailure> failure);
  void FindNewerRelease();
  void ShowLatest(LatestRelease release);
  void DownloadAndFlash();
  void ShowFailure(NetFailure failure);

  InternetLink& link_;
  const FlashUpdateState& flash_;
  InternetPageCalls calls_;
  std::unique_ptr<Typed> typed_;
  // A choice acts on its second activation; "Next" acts on the one made.
  ConnectionType selection_ = ConnectionType::kNone;
  LatestRelease latest_;
  // The edit boxes of the PPPoE or the fixed-address page, while it is shown.
  std::vector<frontend::SetupItemNode*> fields_;
  // The line that says that the download goes on, while the newest file is shown.
  frontend::SetupItemNode* downloading_ = nullptr;
};

}  // namespace velk::update
