#pragma once
// A strong handle: a small index into one backend table, typed by its Tag so a handle of one
// table is never taken for another's. 0 is "none", so a default-made handle never names a real
// resource.
//
//   using MeshHandle = StrongHandle<struct MeshHandleTag>;
//   MeshHandle mesh{3};  if (mesh) ...;  mesh == MeshHandle{}  // false
#include <cstdint>

namespace Platform {

template <class Tag>
struct StrongHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(StrongHandle, StrongHandle) = default;
};

} // namespace Platform
