#pragma once
// Registers the service library's scene components and assets with the type registry.
namespace Zumbrat {

void RegisterServiceTypes();

} // namespace Zumbrat
