#include "base/ref_ptr.h"

namespace velk {

void RefCounted::Destroy() const {
  // A destructor may take and drop references to its own object; that must not destroy it a second time.
  if (std::exchange(dying_, true)) return;
  RevokeWeakPtrs();
  delete this;
}

void WeakReferable::RevokeWeakPtrs() const {
  revoked_ = true;
  while (observers_) observers_->Detach();
}

WeakLink& WeakLink::operator=(const WeakLink& other) {
  if (this != &other) {
    Detach();
    Attach(other.target_);
  }
  return *this;
}

void WeakLink::Attach(const WeakReferable* target) {
  if (!target || target->revoked_) return;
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
