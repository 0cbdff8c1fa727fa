#include "base/ref_ptr.h"

namespace velk {

RefCounted::~RefCounted() { ClearObservers(); }

void RefCounted::Destroy() const {
  // A destructor may take and drop references to its own object; that must not destroy it a second time.
  if (std::exchange(dying_, true)) return;
  ClearObservers();
  delete this;
}

void RefCounted::ClearObservers() const {
  while (observers_) observers_->Detach();
}

WeakLink& WeakLink::operator=(const WeakLink& other) {
  if (this != &other) {
    Detach();
    Attach(other.target_);
  }
  return *this;
}

void WeakLink::Attach(const RefCounted* target) {
  if (!target || target->dying_) return;
  target_ = target;
  next_ = std::exchange(target->observers_, this);
  if (next_) next_->previous_ = this;
}

void WeakLink::Detach() {
  if (!target_) return;
  (previous_ ? previous_->next_ : target_->observers_) = next_;
  if (next_) next_->previous_ = previous_;
  target_ = nullptr;
  previous_ = next_ = nullptr;
}

}  // namespace velk
