#pragma once
// What a core function that can fail hands back: its value, or the Fault that kept it from one.
// The words for a fault are the front end's business (report/fault_text.h), never the core's.

#include <cassert>
#include <optional>
#include <utility>

#include "model/fault.h"

namespace kombinator {

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Fault fault) : fault_(std::move(fault)) { assert(fault_); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return *value_; }
    T& value() & { return *value_; }
    T&& value() && { return std::move(*value_); }
    const T& operator*() const& { return *value_; }
    T& operator*() & { return *value_; }
    const T* operator->() const { return &*value_; }
    T* operator->() { return &*value_; }

    // FaultKind::None while ok().
    const Fault& fault() const { return fault_; }

private:
    std::optional<T> value_;
    Fault fault_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Fault fault) : fault_(std::move(fault)) { assert(fault_); }

    bool ok() const { return !fault_; }
    explicit operator bool() const { return ok(); }
    const Fault& fault() const { return fault_; }

private:
    Fault fault_;
};

// A fault of the given kind, for `return Failure(...)`.
inline Fault Failure(FaultKind kind, std::vector<std::string> values = {}, int position = 0) {
    Fault fault;
    fault.kind = kind;
    fault.position = position;
    fault.values = std::move(values);
    return fault;
}

}  // namespace kombinator
