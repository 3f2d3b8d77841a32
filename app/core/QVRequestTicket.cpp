/*
 * Keeps the current ticket in one process-wide slot; a Scope swaps its own in and puts the
 * previous one back, so nested scopes unwind in order.
 */
#include "app/core/QVRequestTicket.h"

#include <utility>

namespace {

std::shared_ptr<QVRequestTicket>& currentTicket() {
  static std::shared_ptr<QVRequestTicket> ticket;
  return ticket;
}

}  // namespace

std::shared_ptr<QVRequestTicket> QVRequestTicket::current() {
  return currentTicket();
}

QVRequestTicket::Scope::Scope(std::shared_ptr<QVRequestTicket> ticket)
    : previous_(std::exchange(currentTicket(), std::move(ticket))) {}

QVRequestTicket::Scope::~Scope() {
  currentTicket() = std::move(previous_);
}
